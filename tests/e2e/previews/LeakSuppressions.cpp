// The GL driver's process-long allocations, as in the renderer's own tests.
#include "../../runtime/render/LeakSuppressions.cpp"

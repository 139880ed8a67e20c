#pragma once

// The one place the render room includes OpenGL; nothing outside runtime/render sees it.
#include <GL/glew.h>

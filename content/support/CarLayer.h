#pragma once

// The physics layer of cars, "Car" (layer 8 unless the project named another one so).
int CarLayer();

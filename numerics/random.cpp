#include "numerics/distrib.h"
std::int32_t RandomState1 = DefaultSeed1;
std::int32_t RandomState2 = DefaultSeed2;

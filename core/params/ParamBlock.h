#pragma once

#include <QtGlobal>

#include <array>

// The ESC's 24 one-byte settings in their fixed order: the whole content of a
// parameter file, with nothing around them.
constexpr int kParamCount = 24;
using ParamBlock = std::array<quint8, kParamCount>;

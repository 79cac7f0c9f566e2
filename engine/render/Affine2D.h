#pragma once
// Drawing uses the transforms' own affine type, so world matrices go to the painter as they are.
#include "engine/core/Affine2D.h"

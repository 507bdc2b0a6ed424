// Untextured triangles of the software painter, with a colour per corner (Gouraud), blended in
// premultiplied alpha; a pixel is inside when its centre is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/painter/types.h"

namespace painter {

/// Fills the triangle `v[0..2]` within columns [rx0, rx1) and rows [ry0, ry1), which `rows` hold.
void fillTriangle(const PixelRows& rows, const Vertex* v, int rx0, int ry0, int rx1, int ry1);

}  // namespace painter

// Screen data of the rhymes: the eleven rhyme pictures as templates, each with the motion that
// tells its rhyme, and where they are shown.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace activities::rhymes {

/// Where every picture's centre stands: between the back bar and the next button.
inline constexpr engine::Vec3 kPictureAt{0, 0.5f, 0};

/// The pictures in rhyme order, 0 to 10.
std::vector<engine::Template> rhymePictures();

}  // namespace activities::rhymes

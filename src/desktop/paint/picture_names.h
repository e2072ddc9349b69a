#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/paint/kit.h"
#include "platform/png_io.h"

namespace pawnrise::paint {

using Painter = std::function<void(const Pen&)>;

// The painter of a resource name ("Boards/Board3", "Pic/17", "AVATAR/7/Maya"), or an empty
// function when no painter knows the name.
Painter painter_for(std::string_view name);

// The picture of `name` painted at w x h pixels, RGBA with straight (not premultiplied) alpha.
// A name without a painter gives a transparent picture: the screen stays as laid out.
Picture paint_picture(std::string_view name, int w, int h);

// The same pixels painted in place over w x h native-endian ARGB words (a software texture's own
// memory), `stride` bytes a row, with straight alpha: no second copy of a large picture while it
// is made. False for a name without a painter (the pixels then clear), or a stride Cairo
// cannot draw on.
bool paint_argb(std::string_view name, int w, int h, unsigned char* argb, int stride);

// Whether `name` paints one shade over its whole area at every size (a dim laid over a screen):
// any band of its rows is every band of them.
bool one_shade(std::string_view name);

// Patterns of every name the painters answer, for `pawnrise assets` to show.
std::vector<std::string> painted_patterns();

}  // namespace pawnrise::paint

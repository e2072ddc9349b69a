#pragma once

#include "platform/png_io.h"

namespace pawnrise {

// `picture` made small enough to fit a side x side square, keeping its proportions (each side at
// least one pixel); a picture that already fits comes back as it is. Each new pixel is the
// average of the pixels it covers, weighted by their alpha, so a transparent edge does not
// darken the colours next to it.
Picture fit_within(const Picture& picture, int side);

}  // namespace pawnrise

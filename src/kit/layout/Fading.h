// A view that fades in when it joins a window that is on screen, and fades out where it stood when it goes.
#pragma once

#include "kit/layout/View.h"
#include "kit/style/Motion.h"

namespace zelk {

struct Fade {
    /// The share of its size from which it grows, and to which it shrinks.
    double scale = 1;
    Spring spring{.response = 0.15, .damping = 1};
};

/// Give the result straight to `when` or `each`: a frame or padding belongs inside it.
/// It gives up its room and its clicks at once; what fades out is a picture of it.
View fading(View view, const Fade& fade = {});

}  // namespace zelk

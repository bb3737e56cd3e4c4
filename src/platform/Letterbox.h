#pragma once

// Where a frame of fixed aspect sits in a window or screen of any size: as large as fits, centred, with
// black bars on the two sides that are left over. The same rectangle places the picture and maps the
// mouse back, so a click lands on the pixel the player sees under the pointer.
class Letterbox
{
public:
    static Letterbox Fit(int outputWidth, int outputHeight, int frameWidth, int frameHeight);

    // A window pixel as a point of a client area of the given size laid over the rectangle, clamped into it.
    void ToClient(int px, int py, int clientWidth, int clientHeight, int& cx, int& cy) const;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

#pragma once

#include "app/ClickTarget.h"
#include "app/InputState.h"
#include "app/Scene.h"
#include "core/Array.h"

// The pointer moves to a point and the left button goes down there; it comes up in a later update.
inline void Press(InputState& input, const Point& at)
{
    input.mouseMoved.happened = 1;
    input.mouseMoved.point = at;
    input.leftDown.happened = 1;
    input.leftDown.point = at;
}

// The left button comes up where it went down.
inline void Release(InputState& input)
{
    input.leftUp.happened = 1;
    input.leftUp.point = input.leftDown.point;
}

// The centre of the first control the scene offers to a click now that accept(target) takes; false when
// there is none.
template <typename Accept> bool FindCentre(const Scene& scene, Accept accept, Point& centre)
{
    Array<ClickTarget> targets;
    scene.ListClickTargets(targets);
    for (int32_t i = 0; i < targets.Count(); ++i)
        if (accept(targets[i]))
        {
            const Rect& area = targets[i].area;
            centre = Point((area.left + area.right) / 2, (area.top + area.bottom) / 2);
            return true;
        }
    return false;
}

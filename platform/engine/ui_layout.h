// Layout groups: a column and a grid that place the active children of their object.
#pragma once

#include "platform/engine/ui_rect.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places the active children that carry a RectTransform, in sibling order, inside this
/// object's rectangle less the padding. Placed children get their anchors at the parent's top
/// left and keep their pivots. The UI system lays out every active group once a frame, before
/// UI events and before drawing; call `rebuild` to read the places in the same frame.
class LayoutGroup : public Component {
public:
    Padding padding;
    /// Where the block of children sits when it is smaller than the space for it.
    Alignment childAlignment = Alignment::UpperLeft;

    /// Places the children now.
    void rebuild();
    /// Height the children need, padding included.
    virtual float preferredHeight() const = 0;

protected:
    /// Places `children` inside a rectangle of `size`.
    virtual void layOut(Vec2 size, const std::vector<RectTransform*>& children) = 0;
    std::vector<RectTransform*> layoutChildren() const;
    /// Moves a child so that its rectangle is `box` (relative to the parent's top left).
    static void placeChild(RectTransform& child, const Rect& box);
};

/// Children one below the other with their own heights.
class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, LayoutGroup> {
public:
    float spacing = 0;
    /// Children take the full inner width instead of keeping their own.
    bool controlChildWidth = false;

    float preferredHeight() const override;

protected:
    void layOut(Vec2 size, const std::vector<RectTransform*>& children) override;
};

/// Children in cells of one size, row by row from the top left.
class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    /// Flexible fits as many columns as the width allows.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float preferredHeight() const override;

protected:
    void layOut(Vec2 size, const std::vector<RectTransform*>& children) override;

private:
    /// Columns and rows for `count` children in a rectangle `width` wide.
    std::pair<int, int> gridShape(float width, int count) const;
};

/// Rebuilds every active layout group on `root` and below it, parents first.
void rebuildLayoutImmediate(GameObject& root);

}  // namespace engine

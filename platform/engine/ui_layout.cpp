/*
 * Computes positions and sizes for the children of vertical and grid layout groups and writes them
 * into the children's RectTransforms. A rebuild takes the group's own size from its frame, gathers
 * the children that take part, and passes both to the group's layOut, which sets every child
 * through placeChild. Because a child's size can depend on its parent's, groups have to be rebuilt
 * from the outside in.
 */
#include "platform/engine/ui_layout.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace engine {

namespace {

// The child's size inside a parent of `parentSize`, as its anchors and size delta make it.
Vec2 childSize(const RectTransform& c, Vec2 parentSize) {
    // Anchors from 0 to 1 with a delta of -20 in a parent 300 wide give 280. Once placeChild has
    // joined the anchors, the delta alone is the size, so repeated rebuilds keep it.
    return {(c.anchorMax.x - c.anchorMin.x) * parentSize.x + c.sizeDelta.x,
            (c.anchorMax.y - c.anchorMin.y) * parentSize.y + c.sizeDelta.y};
}

std::optional<Vec2> ownSize(const Component& c) {
    // Without a frame there is no size to lay out in, and rebuild then leaves the children as they
    // are.
    auto f = frameOf(c.gameObject(), c.engine().screenSize());
    if (!f) return std::nullopt;
    return Vec2{f->rect.w, f->rect.h};
}

}  // namespace

void LayoutGroup::rebuild() {
    if (auto size = ownSize(*this)) layOut(*size, layoutChildren());
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : transform().children()) {
        // Skipped children take neither space nor spacing, so the rest close up.
        if (child->destroyed() || !child->activeSelf()) continue;
        if (auto* rt = child->getComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::placeChild(RectTransform& child, const Rect& box) {
    child.anchorMin = child.anchorMax = {0, 0};
    child.sizeDelta = {box.w, box.h};
    // The anchored position locates the pivot, not the corner: a box at x = 10, 100 wide, with
    // pivot 0.5 is stored as 60.
    child.anchoredPosition = {box.x + child.pivot.x * box.w, box.y + child.pivot.y * box.h};
}

// ---- Vertical ----

void VerticalLayoutGroup::layOut(Vec2 size, const std::vector<RectTransform*>& children) {
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    std::vector<Vec2> sizes;
    float total = 0;
    for (RectTransform* c : children) {
        Vec2 s = childSize(*c, size);
        if (controlChildWidth) s.x = innerW;
        sizes.push_back(s);
        total += s.y;
    }
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    // When the children are taller than the inside, the difference is negative, and a factor of
    // 0.5 lets them stick out equally at both ends.
    float y = padding.top + (innerH - total) * alignY(childAlignment);
    for (size_t i = 0; i < children.size(); ++i) {
        float x = padding.left + (innerW - sizes[i].x) * alignX(childAlignment);
        placeChild(*children[i], {x, y, sizes[i].x, sizes[i].y});
        y += sizes[i].y + spacing;
    }
}

float VerticalLayoutGroup::preferredHeight() const {
    auto size = ownSize(*this);
    auto children = layoutChildren();
    float h = padding.top + padding.bottom;
    // If the group has no frame, the parent size counts as zero and only each child's size delta
    // adds height.
    for (RectTransform* c : children) h += childSize(*c, size.value_or(Vec2{})).y;
    if (!children.empty()) h += spacing * static_cast<float>(children.size() - 1);
    return h;
}

// ---- Grid ----

std::pair<int, int> GridLayoutGroup::gridShape(float width, int count) const {
    int cols = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cols = std::max(1, constraintCount);
            break;
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up so that no child is left over: 7 children in 3 rows need (7 + 2) / 3 = 3
            // columns.
            cols = std::max(1, (count + rows - 1) / rows);
            break;
        }
        case Constraint::Flexible: {
            float inner = width - padding.left - padding.right;
            // With an inner width of 320, cells of 100 and spacing of 10, step is 110 and 330 /
            // 110 gives 3 columns. A step of zero or less cannot be divided by, so all children go
            // in one row.
            float step = cellSize.x + spacing.x;
            // The last column needs no spacing after it; the small slack absorbs rounding.
            cols = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step))
                            : count;
            cols = std::max(1, cols);
            break;
        }
    }
    int rows = (count + cols - 1) / cols;
    return {cols, rows};
}

void GridLayoutGroup::layOut(Vec2 size, const std::vector<RectTransform*>& children) {
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    auto [cols, rows] = gridShape(size.x, n);
    // Aligns by the columns really filled: 2 children in a 5-column grid are centred as a block
    // two cells wide.
    int usedCols = std::min(cols, n);
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    float x0 = padding.left + (innerW - blockW) * alignX(childAlignment);
    float y0 = padding.top + (innerH - blockH) * alignY(childAlignment);
    for (int i = 0; i < n; ++i) {
        // Fills row by row, and a short last row starts at the same left edge as the others.
        int col = i % cols, row = i / cols;
        placeChild(*children[i], {x0 + col * (cellSize.x + spacing.x),
                                  y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y});
    }
}

float GridLayoutGroup::preferredHeight() const {
    auto size = ownSize(*this);
    int n = static_cast<int>(layoutChildren().size());
    // No children means no rows, and the max below then keeps the spacing from going negative.
    int rows = n == 0 ? 0 : gridShape(size ? size->x : 0, n).second;
    return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void rebuildLayoutImmediate(GameObject& root) {
    if (root.destroyed() || !root.activeInHierarchy()) return;
    // This object's groups run before the recursion, since they may resize children that are
    // layout groups themselves.
    for (LayoutGroup* g : root.getComponents<LayoutGroup>())
        if (g->enabled()) g->rebuild();
    for (GameObject* child : root.transform().children()) rebuildLayoutImmediate(*child);
}

}  // namespace engine

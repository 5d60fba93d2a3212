/*
 * Implements the display tree: each clip owns its children through shared pointers and points back
 * to its parent with a raw one. Changes of look or structure climb to the root and raise its
 * revision, unless a hidden clip is on the way. Drawing, bounds and hit tests walk down the tree,
 * multiplying matrices as they go. Children are drawn in list order, so the last one lies on top.
 */
#include "engine/clip.h"

#include <stdexcept>

#include "engine/text_field.h"

namespace vantrel {

Clip::Clip(ClipContext& context, SymbolPtr symbol) : context_(context), symbol_(std::move(symbol)) {
    ++context_.clips_alive;
    playing_ = total_frames() > 1 && symbol_->plays;
    enter_frame(1);
}

// The copy takes over the look but not the symbol, name, children, mask or listeners, and it
// accepts no input. It must raise the live count itself, because the destructor lowers it for
// copies too.
Clip::Clip(const Clip& other)
    : std::enable_shared_from_this<Clip>(other),
      context_(other.context_),
      pose_(other.pose_),
      brightness_(other.brightness_),
      frame_(1),
      input_(Input::none),
      visible_(other.visible_) {
    ++context_.clips_alive;
}

Clip::~Clip() {
    // A child can outlive its parent when someone else holds it, so its raw pointers are cleared
    // here.
    for (const ClipPtr& child : children_) {
        child->parent_ = nullptr;
        child->placement_ = nullptr;
    }
    --context_.clips_alive;
}

void Clip::changed() {
    Clip* clip = this;
    for (; clip->parent_; clip = clip->parent_) {
        // Whatever happens inside a hidden clip cannot be seen, so the root is not told.
        if (!clip->visible_) return;
    }
    ++clip->revision_;
}

void Clip::set_pose(const Pose& pose) {
    if (std::exchange(pose_, pose) != pose) changed();
}

void Clip::set_position(Point position) {
    set_pose({position.x, position.y, pose_.scale_x, pose_.scale_y, pose_.rotation, pose_.alpha});
}

void Clip::set_scale(double scale_x, double scale_y) {
    set_pose({pose_.x, pose_.y, scale_x, scale_y, pose_.rotation, pose_.alpha});
}

void Clip::set_size(Size size) {
    const Rect own = local_bounds();
    // Scales are worked out from the unscaled bounds: 50 by 20 set to 100 by 20 gives 2 and 1.
    // Empty bounds would mean dividing by zero, so the scale then stays.
    if (!own.empty()) set_scale(size.width / own.width, size.height / own.height);
}

void Clip::set_rotation(double degrees) {
    set_pose({pose_.x, pose_.y, pose_.scale_x, pose_.scale_y, degrees, pose_.alpha});
}

void Clip::set_alpha(double alpha) {
    set_pose({pose_.x, pose_.y, pose_.scale_x, pose_.scale_y, pose_.rotation, alpha});
}

void Clip::set_visible(bool visible) {
    // The parent reports this, because a clip that has just been hidden would stop its own report
    // in `changed`.
    if (std::exchange(visible_, visible) != visible && parent_) parent_->changed();
}

void Clip::set_brightness(double brightness) {
    brightness_ = brightness;
    changed();
}

void Clip::set_mask(const ClipPtr& mask) {
    // The mask is held weakly, so something else must keep it alive; once it is gone, the clip
    // shows unmasked. A null mask removes masking.
    mask_ = mask;
    if (mask) mask->set_input(Input::none);
    changed();
}

void Clip::stop_animations() {
    // The list is emptied first, so cancelling cannot alter what is being walked.
    for (const auto& animation : std::exchange(animations_, {})) Task(animation).cancel();
}

Matrix Clip::stage_matrix() const {
    return parent_ ? parent_->stage_matrix() * matrix() : matrix();
}

Rect Clip::bounds_under(const Matrix& matrix) const {
    Rect bounds = matrix(own_bounds());
    for (const ClipPtr& child : children_) {
        if (child->visible_) bounds = bounds.united(child->bounds_under(matrix * child->matrix()));
    }
    return bounds;
}

bool Clip::masked_out(Point point) const {
    const ClipPtr mask = mask_.lock();
    // Masking goes by the mask's bounding rectangle on the stage, not by its shape.
    return mask && !mask->stage_bounds().contains(point);
}

const Clip* Clip::clip_at(Point point, const Matrix& matrix, bool for_input) const {
    // A clip scaled to zero has no inverse matrix and so cannot be hit.
    if (!matrix.invertible() || masked_out(point)) return nullptr;
    const bool asks_children = for_input && input_ == Input::normal;
    // Runs from the topmost child down. For input, a clip in normal mode passes on the child that
    // was hit, while one in whole mode answers for its children itself.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const Clip& child = **it;
        if (!child.visible_ || (for_input && child.input_ == Input::none)) continue;
        if (const Clip* hit = child.clip_at(point, matrix * child.matrix(), for_input)) {
            return asks_children ? hit : this;
        }
    }
    return own_shape_covers(matrix.inverted()(point)) ? this : nullptr;
}

bool Clip::hit_test(Point point) const {
    return clip_at(point, stage_matrix(), false) != nullptr;
}

void Clip::draw(Canvas& canvas, const Matrix& outer, Paint paint, const Rect& window) const {
    // Alpha and brightness multiply down the tree: 0.5 inside 0.5 draws at 0.25. An alpha above 1
    // counts as 1, so it cannot make up for a faint parent.
    paint = {paint.alpha * std::min(pose_.alpha, 1.0), paint.brightness * brightness_};
    if (!visible_ || paint.alpha <= 0) return;
    const ClipPtr mask = mask_.lock();
    // Nested masks narrow each other, as each one is cut to the window handed down. The canvas
    // clip is put back to that window after the children.
    const Rect shown = mask ? window.intersected(mask->stage_bounds()) : window;
    if (shown.empty()) return;

    if (mask) canvas.set_clip(shown);
    const Matrix transform = outer * matrix();
    if (const Rect own = own_bounds(); !own.empty() && transform(own).overlaps(shown))
        draw_own(canvas, transform, paint);
    for (const ClipPtr& child : children_) child->draw(canvas, transform, paint, shown);
    if (mask) canvas.set_clip(window);
}

// Visibility, masks and the clips' own alpha are ignored: the whole subtree is drawn with the one
// paint given.
void Clip::draw_copy(const Clip& original, Canvas& canvas, const Matrix& matrix, Paint paint) {
    const Matrix transform = matrix * original.matrix();
    original.draw_own(canvas, transform, paint);
    for (const ClipPtr& child : original.children_) draw_copy(*child, canvas, transform, paint);
}

ClipPtr Clip::add(ClipPtr child) {
    // Leaving the old parent first keeps a clip in one list only. Adding it again to the same
    // parent moves it to the top.
    child->remove_from_parent();
    child->parent_ = this;
    children_.push_back(child);
    changed();
    return child;
}

void Clip::remove_from_parent() {
    Clip* parent = std::exchange(parent_, nullptr);
    if (!parent) return;
    placement_ = nullptr;
    parent->changed();
    // The list may hold the last reference, so this one keeps the clip alive until the function is
    // done.
    const ClipPtr self = shared_from_this();
    parent->children_.erase(std::find(parent->children_.begin(), parent->children_.end(), self));
}

void Clip::remove_children() {
    while (!children_.empty()) children_.back()->remove_from_parent();
}

ClipPtr Clip::named_child(std::string_view name) const {
    for (const ClipPtr& child : children_) {
        if (child->name_ == name) return child;
    }
    // Direct children win. After them, only unnamed children with a placement are searched, depth
    // first; what lies inside a named child needs a dotted path.
    for (const ClipPtr& child : children_) {
        if (!child->name_.empty() || !child->placement_) continue;
        if (ClipPtr found = child->named_child(name)) return found;
    }
    return nullptr;
}

ClipPtr Clip::find(std::string_view path) const {
    // "panel.title" finds "panel" here and looks for "title" inside it; a missing part gives null.
    const std::size_t dot = path.find('.');
    ClipPtr found = named_child(path.substr(0, dot));
    return found && dot != std::string_view::npos ? found->find(path.substr(dot + 1)) : found;
}

ClipPtr Clip::child(std::string_view path) const {
    if (ClipPtr found = find(path)) return found;
    throw std::runtime_error("the clip " + (symbol_ ? symbol_->name : name_) + " has no child " + std::string(path));
}

TextFieldPtr Clip::field(std::string_view path) const {
    if (auto field = std::dynamic_pointer_cast<TextField>(child(path))) return field;
    throw std::runtime_error(std::string(path) + " is not a text field");
}

ClipPtr Clip::copy() const {
    return ClipPtr(new Clip(*this));
}

ClipPtr Clip::snapshot() const {
    ClipPtr still = copy();
    for (const ClipPtr& child : children_) still->add(child->snapshot());
    // Children were copied in order, so indexes match: if child 2 was masked by child 0, the
    // copies are linked alike. A mask that is not a sibling is not carried over.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const auto mask = std::find(children_.begin(), children_.end(), children_[i]->mask_.lock());
        if (mask != children_.end())
            still->children_[i]->mask_ = *(still->children_.begin() + (mask - children_.begin()));
    }
    return still;
}

void Clip::set_input(Input input) {
    input_ = input;
    changed();
}

Clip::Listeners& Clip::listeners() {
    // Created on first use, so clips that nobody listens to carry only an empty pointer.
    if (!listeners_) listeners_ = std::make_unique<Listeners>();
    return *listeners_;
}

Task Clip::on(Scope& scope, Pointer event, std::function<void(Point)> listener) {
    return listeners().pointer[static_cast<std::size_t>(event)].connect(scope, std::move(listener));
}

Task Clip::on(Scope& scope, Pointer event, Action listener) {
    return on(scope, event, [listener = std::move(listener)](Point) { listener(); });
}

}  // namespace vantrel

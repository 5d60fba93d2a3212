#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/symbol.h"

namespace vantrel {

class TextField;
using TextFieldPtr = std::shared_ptr<TextField>;

/// What all clips of one run share.
struct ClipContext {
    Typesetter& typesetter;
    /// Picks the wording of authored texts.
    std::string language = "en";
    int clips_alive = 0;
};

/// A pointer event reaches the topmost clip under the pointer and then each of its ancestors. `over` and `out`
/// reach the clips that the pointer has entered or left as a whole; `click` those that saw both press and release.
enum class Pointer { down, up, move, over, out, click };

enum class Input {
    normal,
    /// Its children hear nothing; a hit on one of them is a hit on this clip.
    whole,
    /// The pointer passes through it and its children.
    none,
};

/// A node of the display tree: a transformation, a timeline and named children. Made by the `Library`.
class Clip : public std::enable_shared_from_this<Clip> {
public:
    explicit Clip(ClipContext& context, SymbolPtr symbol = nullptr);
    Clip& operator=(const Clip&) = delete;
    virtual ~Clip();

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // Looks

    const Pose& pose() const { return pose_; }
    Point position() const { return {pose_.x, pose_.y}; }
    double x() const { return pose_.x; }
    double y() const { return pose_.y; }
    double scale_x() const { return pose_.scale_x; }
    double scale_y() const { return pose_.scale_y; }
    double rotation() const { return pose_.rotation; }
    double alpha() const { return pose_.alpha; }
    bool visible() const { return visible_; }

    void set_pose(const Pose& pose);
    void set_position(Point position);
    void set_x(double x) { set_position({x, pose_.y}); }
    void set_y(double y) { set_position({pose_.x, y}); }
    void move_by(Point offset) { set_position(position() + offset); }
    /// A negative scale mirrors.
    void set_scale(double scale_x, double scale_y);
    void set_scale(double scale) { set_scale(scale, scale); }
    /// Scales an unturned clip so that it measures this much.
    void set_size(Size size);
    void set_rotation(double degrees);
    void set_alpha(double alpha);
    void set_visible(bool visible);
    /// The share of each colour channel that the clip and its children keep.
    void set_brightness(double brightness);
    /// Confines the clip, drawn or hit, to the mask's bounding rectangle; null lifts that. The mask is a clip on
    /// the display like any other, but deaf from now on: what it draws over the clip makes a soft edge.
    void set_mask(const ClipPtr& mask);
    /// Ends every animation of the clip where it is, without completion.
    void stop_animations();

    // Space

    Matrix matrix() const { return Matrix::placing(position(), pose_.scale_x, pose_.scale_y, pose_.rotation); }
    Point to_stage(Point local = {}) const { return stage_matrix()(local); }
    Point from_stage(Point point) const { return stage_matrix().inverted()(point); }
    /// Around the clip's own shape and its visible children, in its own coordinates.
    Rect local_bounds() const { return bounds_under({}); }
    /// The same in its parent's coordinates.
    Rect bounds() const { return bounds_under(matrix()); }
    Rect stage_bounds() const { return bounds_under(stage_matrix()); }
    Size size() const { return bounds().size(); }
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }
    /// Whether the drawn shape of the clip or of a visible child covers the stage point, whatever its alpha.
    bool hit_test(Point point) const;

    // Children

    Clip* parent() const { return parent_; }
    /// Bottom to top.
    const std::vector<ClipPtr>& children() const { return children_; }
    /// Puts the clip on top, taking it from any parent it had, and returns it.
    ClipPtr add(ClipPtr child);
    void remove_from_parent();
    void remove_children();
    /// The descendant at a dotted path of names, or null. Unnamed authored groups add nothing to a path.
    ClipPtr find(std::string_view path) const;
    /// As `find`, but a missing child is an authoring error: these throw std::runtime_error.
    ClipPtr child(std::string_view path) const;
    TextFieldPtr field(std::string_view path) const;
    /// A deaf, still copy of what the clip shows now, with its pose and without names.
    ClipPtr snapshot() const;

    // Timeline. Frames count from 1, and a frame's children exist as soon as it is set.

    int frame() const { return frame_; }
    int total_frames() const { return symbol_ ? symbol_->frames : 1; }
    /// 0 when there is no such label.
    int frame_of(std::string_view label) const;
    /// Stops on the frame, or on the nearest one that exists.
    void show_frame(int frame);
    /// An unknown label changes nothing.
    void show_frame(std::string_view label);
    /// A timeline moves only while its clip is visible on the stage.
    void play();
    void play_from(int frame);
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }
    /// Runs once, when the playing timeline next reaches the frame.
    Task on_frame(Scope& scope, int frame, Action action);

    // Pointer

    Input input() const { return input_; }
    void set_input(Input input);
    void set_hand_cursor(bool on) { hand_cursor_ = on; }
    /// The listener gets the pointer's stage point.
    Task on(Scope& scope, Pointer event, std::function<void(Point)> listener);
    Task on(Scope& scope, Pointer event, Action listener);

protected:
    /// Copies the looks only.
    Clip(const Clip& other);
    virtual ClipPtr copy() const;
    virtual Rect own_bounds() const { return {}; }
    virtual bool own_shape_covers(Point /*local*/) const { return false; }
    virtual void draw_own(Canvas& /*canvas*/, const Matrix& /*matrix*/, Paint /*paint*/) const {}

    ClipContext& context() const { return context_; }
    /// Tells the stage that it must be drawn again.
    void changed();
    /// For a clip whose own shape is made of copies of another, which need not be on the display.
    static void draw_copy(const Clip& original, Canvas& canvas, const Matrix& matrix, Paint paint);

private:
    friend class Animation;
    friend class Stage;

    struct Listeners {
        std::array<Signal<Point>, static_cast<std::size_t>(Pointer::click) + 1> pointer;
        std::map<int, Signal<>> frames;
    };

    Listeners& listeners();
    Matrix stage_matrix() const;
    Rect bounds_under(const Matrix& matrix) const;
    bool masked_out(Point point) const;
    const Clip* clip_at(Point point, const Matrix& matrix, bool for_input) const;
    void draw(Canvas& canvas, const Matrix& outer, Paint paint, const Rect& window) const;
    ClipPtr named_child(std::string_view name) const;
    void enter_frame(int frame);
    void place(const Placement& placement);
    void advance_timeline();

    ClipContext& context_;
    SymbolPtr symbol_;
    /// Set while this is an authored child of its parent, whose symbol owns the placement.
    const Placement* placement_ = nullptr;
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    std::string name_;
    Pose pose_;
    double brightness_ = 1;
    std::weak_ptr<Clip> mask_;
    std::vector<std::weak_ptr<Animation>> animations_;
    std::unique_ptr<Listeners> listeners_;
    /// Counts the visible changes; kept on the root alone.
    unsigned revision_ = 0;
    int frame_ = 0;
    Input input_ = Input::normal;
    bool visible_ = true;
    bool playing_ = false;
    bool hand_cursor_ = false;
};

}  // namespace vantrel

/*
 * Counts loads up on ADD_LOADING and down by the amount in LOADED: after two ADD_LOADING, a LOADED
 * of 1 leaves the sign up. LOADING puts the sign into its layer unseen, and a timer reveals it.
 */
#include "core/loading_indicator.h"

#include "engine/strings.h"

namespace vantrel {
namespace {

constexpr Duration unnoticed_wait = 400ms;

}  // namespace

void LoadingIndicator::watch(EventSource& source) {
    listen(source, LOADING, [this](const LoadingProgress& progress) { loading(progress); });
    listen(source, ADD_LOADING, [this] { ++total_loading_; });
    listen(source, LOADED, [this](const LoadedParams& params) { loaded(params); });
}

void LoadingIndicator::loading(const LoadingProgress& progress) {
    // A LOADING that finds the sign already in place updates the percents without restarting the
    // timer.
    if (holder_ && !view()->parent()) {
        holder_->add(view())->set_alpha(0);
        reveal_ = scope.delay(unnoticed_wait, [this] { reveal(); });
    }
    const TextFieldPtr percents = field("percents_txt");
    percents->set_visible(progress.percents.has_value());
    if (progress.percents) percents->set_text(std::to_string(*progress.percents) + '%');
}

void LoadingIndicator::reveal() {
    view()->set_alpha(1);
    const auto text = game_data.waiting.find(lower_case(user_data().lang));
    if (text != game_data.waiting.end()) field("txt")->set_text(text->second);
}

void LoadingIndicator::loaded(const LoadedParams& params) {
    total_loading_ -= params.amount;
    if (total_loading_ > 0) return;
    view()->remove_from_parent();
    // Without this, the timer of a short load could reveal the next load's sign too early.
    reveal_.cancel();
}

}  // namespace vantrel

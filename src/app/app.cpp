/*
 * Gives a host one handle on the whole game. Requests to leave and questions about the outcome go
 * on to the `DataManager`, whose failure is translated into the host's own terms, while the shell
 * supplies the running screens.
 */
#include "app/app.h"

#include "app/main_vantrel.h"
#include "core/data_manager.h"
#include "screens/game.h"

namespace vantrel {

App::App(Runtime& runtime, const AppOptions& options)
    : game_data_(std::make_unique<GameData>(runtime)), shell_(std::make_unique<MainVantrel>(*game_data_, options)) {}

App::~App() {
    // Runs before the members are destroyed, so the shell's view still exists when it is detached.
    shell_->view()->remove_from_parent();
}

// The host withdraws a request when its answer time is over, and its failure then ends the farewell.
const Duration App::hand_over_time = DataManager::answer_time + 1s;

void App::leave() {
    game_data_->data_manager->leave();
}

void App::hand_over() {
    game_data_->data_manager->hand_over();
}

bool App::left() const {
    return game_data_->data_manager->settled();
}

App::Farewell App::farewell() const {
    switch (game_data_->data_manager->failure()) {
        case DataManager::Failure::none:
            return Farewell::saved;
        case DataManager::Failure::unreachable:
            return Farewell::unreachable;
        case DataManager::Failure::late:
            return Farewell::late;
        case DataManager::Failure::refused:
            return Farewell::refused;
    }
    // Reached only by a value outside the enumeration, which then counts as refused.
    return Farewell::refused;
}

void App::leave_page() {
    game_data_->data_manager->leave_page();
}

Game* App::game() const {
    // The cast holds because MainVantrel::get_game makes nothing but a `Game`; a null pointer
    // stays null.
    return static_cast<Game*>(shell_->screen_manager());
}

}  // namespace vantrel

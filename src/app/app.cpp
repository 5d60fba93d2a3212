#include "app/app.h"

#include "app/main_vantrel.h"
#include "core/data_manager.h"
#include "screens/game.h"

namespace vantrel {

App::App(Runtime& runtime, const AppOptions& options)
    : game_data_(std::make_unique<GameData>(runtime)), shell_(std::make_unique<MainVantrel>(*game_data_, options)) {}

App::~App() {
    shell_->view()->remove_from_parent();
}

void App::leave() {
    game_data_->data_manager->leave();
}

bool App::left() const {
    return game_data_->data_manager->all_sent();
}

bool App::saved() const {
    const DataManager& data = *game_data_->data_manager;
    return data.all_sent() && !data.owes();
}

void App::leave_page() {
    game_data_->data_manager->leave_page();
}

Game* App::game() const {
    return static_cast<Game*>(shell_->screen_manager());
}

}  // namespace vantrel

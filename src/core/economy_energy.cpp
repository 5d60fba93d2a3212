// The part of `Economy` that spends, refills and sells energy.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "config/records_json.h"
#include "core/data_manager.h"
#include "core/economy.h"

namespace vantrel {

namespace {

/** Asks the game server for the player's energy, with the refills that it owes, buying unlimited energy if told. */
Json energy_request(bool buy_unlimit = false) {
    return {{"update_energy", true}, {"buy_unlimit", buy_unlimit}};
}

}  // namespace

bool Economy::take_energy(const Json* answer, int spent) {
    if (!answer || answer->value("success", Json()) != true) return false;
    try {
        const Json& held = answer->value("energy_info", Json());
        EnergyInfo info = read_energy_info(held);
        data().seen_on_server("energy_info", held);
        // While a change of energy is on its way or owed, the server's count may lack it or, when only an answer
        // was lost, hold it twice: the player's own count and refill clock stand until a save has set the server's
        // to them, from which the server counts the refills that it owes. Only its unlimited energy is taken.
        if (data().owes("energy_info")) {
            EnergyInfo own = user_.energy_info;
            if (!info.unlimited()) own.energy = std::max(0, own.energy - spent);
            own.unlimit = info.unlimit;
            info = std::move(own);
        }
        user_.energy_info = std::move(info);
        return true;
    } catch (const RecordError& error) {
        game_data_.runtime.trace(std::string("the server's answer is unusable: ") + error.what());
        return false;
    }
}

void Economy::level_start(int level_id, const OnResult& on_result, const Action& on_failure) {
    const auto report = [this, level_id, on_result](bool granted) {
        on_result({.success = granted});
        if (granted) statistics_.update_stat({.type = "level_start", .level_id = level_id});
    };
    EnergyInfo& info = user_.energy_info;
    energy_spent_ = false;
    if (!game_data_.energy_data.available || (!server_decides() && info.unlimited())) {
        on_result({.success = true});
    } else if (server_decides()) {
        events_.send(LOADING);
        data().ask({{"level_start", true}}, [this, report, on_failure, before = info.energy](const Json* answer) {
            events_.send(LOADED);
            if (take_energy(answer, 1)) {
                energy_spent_ = user_.energy_info.energy < before;
                return report(true);
            }
            // A grant that cannot be read is no refusal.
            if (answer && answer->value("success", Json()) != true) return report(false);
            give_back_lost_start(before);
            if (on_failure) on_failure();
        });
    } else if (info.energy > 0) {
        // The refill clock starts when a full bar is broken.
        if (info.energy-- == game_data_.energy_data.max) info.timestamp = game_data_.now_in_seconds();
        energy_spent_ = true;
        data().save_user_data({"energy_info"});
        report(true);
    } else {
        report(false);
    }
}

void Economy::return_energy() {
    if (!std::exchange(energy_spent_, false)) return;
    ++user_.energy_info.energy;
    // The game server has spent it on its side, and takes it back as an increment.
    if (server_decides()) return data().save_delta({.energy = 1});
    data().save_user_data({"energy_info"});
}

void Economy::give_back_lost_start(int before) {
    // The server may have spent hearts on starts whose answers were lost or unreadable, for levels that did not
    // open. Its count tells: what it lacks against the player's count before the first of them comes back, once
    // it has answered, but never more than a heart for each such start, for a start that was granted meanwhile
    // spent one too.
    ++lost_starts_;
    if (recount_before_) return;
    recount_before_ = before;
    data().owe(DataManager::Errand::recount,
               [this](bool, const DataManager::Send& send, std::function<void(bool)> on_end) {
                   send(energy_request(), [this, on_end](const Json* answer) {
                       if (!take_energy(answer)) return on_end(false);
                       const int spent = recount_before_.value_or(user_.energy_info.energy) - user_.energy_info.energy;
                       const int given = std::clamp(spent, 0, std::exchange(lost_starts_, 0));
                       recount_before_.reset();
                       if (given > 0) {
                           user_.energy_info.energy += given;
                           data().save_delta({.energy = given});
                       }
                       on_end(true);
                       events_.send(UPDATE_ENERGY);
                   });
               });
}

void Economy::update_energy(const Action& on_complete, const Action& on_failure) {
    if (server_decides()) {
        data().ask(energy_request(), [this, on_complete, on_failure](const Json* answer) {
            const Action& then = take_energy(answer) ? on_complete : on_failure;
            if (then) then();
        });
        return;
    }
    refill_energy();
    if (on_complete) on_complete();
    data().save_user_data({"energy_info"});
}

void Economy::grant_unlimit(bool asked_before) {
    using Unlimit = EnergyInfo::Unlimit;
    const auto granted_since = [before = user_.energy_info.unlimit](const std::optional<Unlimit>& unlimit) {
        const auto grant = [](const Unlimit& entry) { return std::pair(entry.timestamp, entry.duration); };
        return unlimit && (!before || grant(*unlimit) != grant(*before));
    };
    const auto attempt = [this, granted_since, asked_before](bool again, const DataManager::Send& send,
                                                             std::function<void(bool)> on_end) {
        const auto taken = [this, on_end](bool granted) {
            on_end(granted);
            if (granted) events_.send(UPDATE_ENERGY);
        };
        const auto buy = [this, send, taken] {
            send(energy_request(true), [this, taken](const Json* answer) { taken(take_energy(answer)); });
        };
        if (!again && !asked_before) return buy();
        // The last request may have reached the server although its answer was lost: a second grant is asked for
        // only when the server shows none.
        send(energy_request(), [this, granted_since, buy, taken](const Json* answer) {
            if (!take_energy(answer)) return taken(false);
            if (granted_since(user_.energy_info.unlimit)) return taken(true);
            buy();
        });
    };
    // What the server held before the grant tells the next game whether it has been granted, should this one end
    // first.
    const Json before = as_json(user_).value(Json::json_pointer("/energy_info/unlimit"), Json());
    data().owe(DataManager::Errand::grant_unlimit, attempt, before);
}

void Economy::refill_energy() {
    constexpr std::int64_t seconds_per_hour = 3600;
    const std::int64_t now = game_data_.now_in_seconds();
    const int max = game_data_.energy_data.max;
    const auto step = std::max<std::int64_t>(1, std::llround(game_data_.energy_data.wait_time * 60));
    EnergyInfo& info = user_.energy_info;

    info.timestamp = std::min(info.timestamp, now);
    if (auto& unlimit = info.unlimit) {
        const std::int64_t left = unlimit->duration * seconds_per_hour - (now - unlimit->timestamp);
        unlimit->timeout = std::max(0, bounded_count(left));
    }
    if (info.energy < max) {
        // A unit is due only when more than a whole step has passed.
        const std::int64_t gained = std::clamp<std::int64_t>((now - info.timestamp - 1) / step, 0, max - info.energy);
        info.energy += static_cast<int>(gained);
        info.timestamp += gained * step;
    }
    const bool full = info.energy >= max;
    if (full) info.timestamp = now;
    info.timeout = full ? 0 : static_cast<int>(step - (now - info.timestamp));
}

void Economy::buy_energy(const EnergyItem& item, const OnResult& on_result) {
    if (!item.price || *item.price > user_.coins) return on_result({});
    const int price = *item.price;
    add_to(user_.coins, -price);
    add_to(user_.energy_info.energy, item.amount);
    data().save_delta({.coins = -price, .energy = item.amount},
                      [on_result, price] { on_result({.success = true, .delta_coins = -price}); });
    statistics_.update_stat({.type = "buy_energy", .info1 = item.amount, .price = static_cast<double>(price)});
}

}  // namespace vantrel

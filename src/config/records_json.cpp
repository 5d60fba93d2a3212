/*
 * Turns JSON into records and back by walking the key lists of `fields`, choosing the treatment of
 * each value from its C++ type at compile time. Reading goes from `read` to `read_record` and back
 * into `read` for each field, carrying a path such as "shop[].price" that error messages and the
 * id rule rely on. Writing mirrors it in `written`. What the records do not know is found by
 * writing the record just read and comparing it with the input: `surplus` holds the difference,
 * which is either reported to the caller or kept as text and merged back by `restore`.
 */
#include "config/records_json.h"

#include <nlohmann/json.hpp>

#include "config/record_fields.h"

namespace vantrel {
namespace {

// Below 2^53, so a whole number within this limit passes through the double in `read_number`
// without losing a digit.
constexpr double largest_time = 1e15;
constexpr double largest_real = 1e6;

// True when `T` is an instance of the template, whatever its arguments: a `std::map` also matches
// with its comparator and allocator. `T` must come without const, which the deduced parameters
// below ensure.
template <class T, template <class...> class Template>
constexpr bool is_a = false;
template <template <class...> class Template, class... Args>
constexpr bool is_a<Template<Args...>, Template> = true;

[[noreturn]] void refuse(const std::string& path, const char* wanted) {
    throw RecordError('"' + path + "\" must be " + wanted);
}

// Tells a record's own keys from others by visiting all of its fields.
template <class Record>
bool has_field(const Record& record, const std::string& key) {
    bool found = false;
    fields(record, [&](const char* name, const auto&) { found = found || key == name; });
    return found;
}

/// Game servers write an empty map as an empty list.
void require_object(const Json& json, const std::string& path) {
    // An empty list then reads as no keys at all: `find` on a list gives `end()`, and `items()`
    // has nothing to go through.
    if (!json.is_object() && !(json.is_array() && json.empty())) refuse(path, "an object");
}

// The root has an empty path, so its keys are named "coins" and not ".coins".
std::string below(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + '.' + key;
}

template <class Number>
Number read_number(const Json& json, const std::string& path) {
    // The order matters, because int is an integral type too and needs the tighter limit.
    constexpr double largest = std::is_same_v<Number, int>  ? largest_count
                               : std::is_integral_v<Number> ? largest_time
                                                            : largest_real;
    if (!json.is_number()) refuse(path, "a number");
    // Checked before the cast, since converting a double that the target type cannot hold is
    // undefined. A fraction is cut off for whole-number fields: 2.9 becomes 2.
    if (std::abs(json.get<double>()) > largest) refuse(path, "a smaller number");
    return static_cast<Number>(json.get<double>());
}

/// Networks and servers send some ids as numbers.
bool is_id(const std::string& path) {
    // These are endings of a path, so "rating[].user_id" and "send_gift_user.user_id" both match.
    return path.ends_with("user_id") || path.ends_with("slot") || path.ends_with("invited_friends[]");
}

// The readers call each other, so this name must be known before the first of them.
template <class T>
void read(const Json& json, T& value, const std::string& path);

/// Two records keep a map's entries among their own keys.
template <class Record>
void read_loose_keys(const Json& json, Record& record, const std::string& path) {
    // The record's own keys were read already and are skipped. In the achievements {"win":
    // {"amount": 3}} sets the counter "win" to 3; an entry without "amount" is passed over here
    // and turns up in the surplus.
    for (const auto& item : json.items()) {
        if (has_field(record, item.key())) continue;
        const Json& value = item.value();
        if constexpr (std::is_same_v<Record, Ads>) {
            read(value, record.slots[item.key()], below(path, item.key()));
        } else if (value.contains("amount")) {
            read(value.at("amount"), record.counters[item.key()], below(path, item.key() + ".amount"));
        }
    }
}

template <class Record>
void read_record(const Json& json, Record& record, const std::string& path) {
    require_object(json, path);
    // A missing key and a null both leave the field as it was.
    fields(record, [&](const char* key, auto& field) {
        if (const auto found = json.find(key); found != json.end() && !found->is_null())
            read(*found, field, below(path, key));
    });
    if constexpr (std::is_same_v<Record, Ads> || std::is_same_v<Record, AchievementProgress>) {
        read_loose_keys(json, record, path);
    }
}

/// Reads over what `value` holds: whatever the JSON does not name stays.
template <class T>
void read(const Json& json, T& value, const std::string& path) {
    // bool must come before the arithmetic types, of which it is one; otherwise 1 would pass for
    // true.
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) refuse(path, "true or false");
        value = json.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        value = read_number<T>(json, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string() && !(json.is_number_integer() && is_id(path))) refuse(path, "a text");
        value = json.is_string() ? json.get<std::string>() : json.dump();
    } else if constexpr (is_a<T, std::optional>) {
        // An absent value is created with its defaults and then read over; a present one keeps
        // what the JSON does not name.
        if (!json.is_null()) read(json, ensure(value), path);
    } else if constexpr (is_a<T, std::vector>) {
        if (!json.is_array()) refuse(path, "a list");
        // Lists are replaced, not merged, and each element starts from its defaults.
        value.clear();
        for (const Json& element : json) read(element, value.emplace_back(), path + "[]");
    } else if constexpr (is_a<T, std::map>) {
        require_object(json, path);
        // Maps are merged: {"a": 1, "b": 2} read over with {"b": 5} gives a 1 and b 5. A null
        // entry is not skipped here, so a map of numbers refuses it.
        for (const auto& item : json.items()) read(item.value(), value[item.key()], below(path, item.key()));
    } else {
        read_record(json, value, path);
    }
}

/// Null for an absent optional.
template <class T>
Json written(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (is_a<T, std::optional>) {
        return value ? written(*value) : Json();
    } else if constexpr (is_a<T, std::vector>) {
        Json list = Json::array();
        for (const auto& element : value) list.push_back(written(element));
        return list;
    } else {
        Json object = Json::object();
        const auto put = [&](const std::string& key, const auto& field) {
            // Dropping nulls keeps absent optionals out of the output; an empty map or list is
            // still written.
            if (Json json = written(field); !json.is_null()) object[key] = std::move(json);
        };
        if constexpr (is_a<T, std::map>) {
            for (const auto& entry : value) put(entry.first, entry.second);
        } else {
            fields(value, put);
        }
        if constexpr (std::is_same_v<T, AchievementProgress>) {
            for (const auto& counter : value.counters) object[counter.first] = {{"amount", counter.second}};
        }
        if constexpr (std::is_same_v<T, Ads>) {
            for (const auto& slot : value.slots) put(slot.first, slot.second);
        }
        return object;
    }
}

/// What `whole` has and `known` lacks, at any depth. List elements go by their index, as keys.
Json surplus(const Json& whole, const Json& known) {
    Json extra = Json::object();
    // Also ends the search where an empty list was read as an empty object, since the two types
    // differ.
    if (!whole.is_structured() || whole.type() != known.type()) return extra;
    for (const auto& item : whole.items()) {
        // A pointer works for object keys and list indices alike, and a slash inside a key stays
        // part of that key.
        const auto place = Json::json_pointer() / item.key();
        if (!known.contains(place)) {
            // A null for an absent optional is a known key that `written` left out, so it is no
            // surplus. Other values are wrapped: {"coins": 5, "hat": {"id": 1}} against {"coins":
            // 5} gives {"hat": [{"id": 1}]}.
            if (!item.value().is_null()) extra[item.key()] = Json::array({item.value()});
        } else if (Json inner = surplus(item.value(), known.at(place)); !inner.empty()) {
            extra[item.key()] = std::move(inner);
        }
    }
    return extra;
}

/// Puts a surplus back, as far as the records that it was part of still exist. In a surplus an object leads
/// deeper, and a list wraps a value.
void restore(Json& known, const Json& extra) {
    for (const auto& item : extra.items()) {
        const auto place = Json::json_pointer() / item.key();
        if (item.value().is_object()) {
            if (known.contains(place)) restore(known.at(place), item.value());
        } else if (known.is_object()) {
            // `emplace` leaves an existing key alone, so a value that the record now writes itself
            // wins over the kept one.
            known.emplace(item.key(), item.value().front());
        }
    }
}

/// Adds the place of each value in `extra`, a surplus of `whole`, as the readers' messages name it:
/// "energy_data.availabel", "shop[2].itemid".
void list_places(const Json& extra, const Json& whole, const std::string& path, std::vector<std::string>& places) {
    for (const auto& item : extra.items()) {
        // The surplus stores list indices as plain keys, so only `whole` can tell "shop[2]" from a
        // field named 2.
        const std::string place = whole.is_array() ? path + '[' + item.key() + ']' : below(path, item.key());
        if (item.value().is_object()) {
            list_places(item.value(), whole.at(Json::json_pointer() / item.key()), place, places);
        } else {
            places.push_back(place);
        }
    }
}

/// Most settings do no harm when they are empty; without these two nothing could be read or tapped.
void require_usable(const Config& config) {
    const Config::Dim& dim = config.dim;
    if (std::min({dim.W, dim.H, dim.imageW, dim.imageH, dim.imageH_ext}) < 1) refuse("dim", "five sizes of 1 or more");
    if (config.langs.empty()) refuse("langs", "a list of at least one language");
}

template <class T>
T read_new(const Json& json, const std::string& path) {
    T value{};
    read(json, value, path);
    return value;
}

}  // namespace

// Works on a copy and moves it into place last, so a throw on the way leaves `config` untouched.
std::vector<std::string> replace_setting(Config& config, const std::string& key, const Json& value) {
    if (!has_field(config, key)) return {key};
    Config changed = config;
    std::vector<std::string> left_out;
    fields(changed, [&]<class T>(const char* name, T& setting) {
        if (key != name) return;
        // Starting from a new value is what makes this a replacement: keys missing from `value`
        // get their defaults, not the current settings.
        setting = read_new<T>(value, key);
        list_places(surplus(value, written(setting)), value, key, left_out);
    });
    require_usable(changed);
    config = std::move(changed);
    return left_out;
}

// The surplus is taken after reading, against the record written out again. {"coins": 5, "hat": 1}
// leaves {"hat": [1]} in `unknown_keys`, and `as_json` later puts "hat": 1 back.
UserData read_user_data(const Json& json, UserData first_record) {
    if (!json.is_object()) refuse("user_data", "an object");
    UserData record = std::move(first_record);
    read(json, record, "");
    if (const Json extra = surplus(json, written(record)); !extra.empty()) record.unknown_keys = json_text(extra);
    return record;
}

EnergyInfo read_energy_info(const Json& json) {
    // Without this check {} would be read as an energy of 0.
    if (!json.contains("energy")) refuse("energy_info", "an object with an energy count");
    return read_new<EnergyInfo>(json, "energy_info");
}

std::vector<RatingEntry> read_rating(const Json& json) {
    return read_new<std::vector<RatingEntry>>(json, "rating");
}

Json as_json(const UserData& user_data) {
    Json json = written(user_data);
    if (!user_data.unknown_keys.empty()) restore(json, Json::parse(user_data.unknown_keys));
    return json;
}

Json as_json(const RatingEntry& entry) {
    return written(entry);
}

}  // namespace vantrel

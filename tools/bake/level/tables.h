#pragma once

#include <string>
#include <vector>

#include "bake/level/level.h"

namespace vantrel::bake::levels {

/// A level as the tables list it.
struct TableRow {
    LevelHead head;
    bool has_tool = false;
};

/// "07": how a level's place in the tables, counted from 1, is written in the names of files and sounds.
std::string two_digits(int position);
std::string scene_file_name(int position);

/// The levels table. A level whose ambience or inventory sound is not among `sounds` is an error.
std::string levels_table(const std::vector<TableRow>& rows, const std::vector<std::string>& sounds);
std::string names_table(const std::vector<TableRow>& rows);

}  // namespace vantrel::bake::levels

#pragma once
// What the score dialog shows: per chair the player's name, the last hand's score and the
// total, and where the table view places the dialog.
#include "editions/edition.h"
#include "rules/table_records.h"
#include "table/table_rect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The filling's input: the totals of every chair, then the last hand's score of every chair.
constexpr int kScoreValues = 2 * edition::kChairs;
using ScoreValues = std::array<int32_t, kScoreValues>;

// The dialog's size in pixels as the table view places it.
constexpr TableSize kScoreDialogSize = {250, edition::kChairs == 6 ? 156 : 115};

struct ScoreRow
{
    std::string name;
    std::string lastHand;
    std::string total;
};

// One row per chair, in chair order; the scores as "%d".
std::vector<ScoreRow> MakeScoreRows(const ScoreValues& values,
                                    const std::function<std::string(int chair)>& nameOfChair);

// The values in filling order from a game state record (totals, then last-hand points).
ScoreValues ScoreValuesOf(const GameStateInfo& record);

// The dialog's rectangle: its right edge and top meet those of the scores button, both in
// screen coordinates.
TableRect PlaceScoreDialog(const TableRect& buttonOnScreen);

/*
 * Turns a game state record into the score dialog's texts and its rectangle. ScoreValuesOf packs
 * the record into one flat array, totals first, and MakeScoreRows unpacks it again, so both must
 * keep the same offsets.
 */
#include "table/score_rows.h"

#include <cstdio>

namespace
{
std::string FormatScore(int32_t value)
{
    // The longest value, "-2147483648", takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}
} // namespace

std::vector<ScoreRow> MakeScoreRows(const ScoreValues& values,
                                    const std::function<std::string(int chair)>& nameOfChair)
{
    std::vector<ScoreRow> rows;
    rows.reserve(edition::kChairs);
    for (int chair = 0; chair < edition::kChairs; ++chair)
    {
        // With four chairs, chair 1 reads its last hand from values[5] and its total from
        // values[1]. An empty function yields empty names, since calling it would throw.
        rows.push_back(ScoreRow{nameOfChair ? nameOfChair(chair) : std::string(),
                                FormatScore(values[edition::kChairs + chair]),
                                FormatScore(values[chair])});
    }
    return rows;
}

ScoreValues ScoreValuesOf(const GameStateInfo& record)
{
    ScoreValues values{};
    for (int chair = 0; chair < edition::kChairs; ++chair)
    {
        values[chair] = record.totals[chair];
        values[edition::kChairs + chair] = record.lastPoints[chair];
    }
    return values;
}

TableRect PlaceScoreDialog(const TableRect& buttonOnScreen)
{
    return TableRect::At(buttonOnScreen.right - kScoreDialogSize.width, buttonOnScreen.top,
                         kScoreDialogSize.width, kScoreDialogSize.height);
}

#pragma once
// A seat the server plays: it declares, pays, chooses and returns tribute through the rules'
// searches, leads its weakest group and follows with the weakest hand that beats the table.
#include "platform/server/table_match.h"

class CBotPlayer
{
public:
    // Does the chair's duty of the moment; false when the chair has none.
    static bool Act(CTableMatch& match, int32_t chair);
    // The cards a bot plays now (kHandList entries, -1 after them); empty to pass.
    static std::vector<int32_t> ChoosePlay(const CTableMatch& match, int32_t chair);
    static int32_t ChooseReturn(const CTableMatch& match, int32_t chair);
    // Every seat played by bots until the hand ends: the steps taken, -1 when a duty could not
    // be done or the hand did not end within maxSteps.
    static int32_t PlayUntilIdle(CTableMatch& match, int32_t maxSteps);
};

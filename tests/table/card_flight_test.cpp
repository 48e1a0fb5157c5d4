// The card flight's motion record, the flying card's steps and frame, and the skin's picture
// archive path.
#include "table/card_flight.h"
#include "table/card_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// By default the step count is used as given; the speed matters only when bySpeed is set.
FlightRecord Flight(FlightPoint from, FlightPoint to, int steps, bool bySpeed = false,
                    int speed = 0)
{
    FlightRecord record;
    InitFlight(record, from, to, steps, "", "", bySpeed, speed);
    return record;
}

// The positions of every step of flight 0, stepped as the table view does.
std::vector<FlightPoint> Fly(CCardSprite& sprite, const FlightRecord& record)
{
    // The record is copied into the sprite, so the loop must use the sprite's own flight to see
    // its position change.
    sprite.GetFlight(0) = record;
    sprite.SetCurrentFlight(0);
    std::vector<FlightPoint> path;
    TableRect rect;
    // StepFlight places the card for the current step but does not advance it, so the caller
    // counts up, here as in the table view.
    for (FlightRecord& f = sprite.GetFlight(0); f.step < f.steps; ++f.step)
    {
        EXPECT_TRUE(sprite.StepFlight(rect));
        path.push_back(f.position);
    }
    return path;
}

TEST(CardFlight, AFlightToItsOwnStartTakesItsStepsWithoutMoving)
{
    const FlightRecord record = Flight({40, 50}, {40, 50}, 35);
    // A flight with no distance is not shortened: it keeps its 35 steps and repeats the same
    // position.
    EXPECT_EQ(record.steps, 35);
    EXPECT_EQ(record.stepX, 0);
    EXPECT_EQ(record.stepY, 0);
    EXPECT_EQ(record.remainderX, 0);
    EXPECT_EQ(record.remainderY, 0);
    CCardSprite sprite;
    const std::vector<FlightPoint> path = Fly(sprite, record);
    ASSERT_EQ(path.size(), 35u);
    for (const FlightPoint& p : path)
    {
        EXPECT_EQ(p.x, 40);
        EXPECT_EQ(p.y, 50);
    }
}

TEST(CardFlight, ThirtyFiveStepsMoveByWholeStepsAndLandOnTheEnd)
{
    const FlightRecord record = Flight({0, 0}, {100, 35}, 35);
    EXPECT_EQ(record.step, 0);
    EXPECT_EQ(record.steps, 35);
    // Whole-number division gives 100 / 35 = 2 with 30 left over, and 35 / 35 = 1 with nothing
    // left.
    EXPECT_EQ(record.stepX, 2);
    EXPECT_EQ(record.stepY, 1);
    EXPECT_EQ(record.remainderX, 30);
    EXPECT_EQ(record.remainderY, 0);
    EXPECT_EQ(record.flag, 0);
    CCardSprite sprite;
    const std::vector<FlightPoint> path = Fly(sprite, record);
    ASSERT_EQ(path.size(), 35u);
    for (int step = 0; step < 34; ++step)
    {
        // Step 0 stands on the start itself, so step n has moved n times and not n + 1 times.
        EXPECT_EQ(path[step].x, 2 * step) << step;
        EXPECT_EQ(path[step].y, step) << step;
    }
    // The last step is set to the end point instead of being added up. Otherwise x would stop at 2
    // * 34 = 68; the card covers the rest in one jump from 66.
    EXPECT_EQ(path[34].x, 100);
    EXPECT_EQ(path[34].y, 35);
}

TEST(CardFlight, StepsAreNegativeTowardsSmallerCoordinates)
{
    struct Case
    {
        FlightPoint from, to;
        // Steps carry the direction's sign but remainders do not: from 300 to 0 is -300, which
        // gives steps of -8 and a remainder of 300 - 8 * 35 = 20.
        int stepX, stepY, remainderX, remainderY;
    };
    const Case cases[] = {
        {{100, 35}, {0, 0}, -2, -1, 30, 0},
        {{10, 0}, {10, 70}, 0, 2, 0, 0},
        {{0, 70}, {70, 0}, 2, -2, 0, 0},
        {{300, 400}, {0, 405}, -8, 0, 20, 5},
    };
    for (const Case& c : cases)
    {
        const FlightRecord record = Flight(c.from, c.to, 35);
        EXPECT_EQ(record.stepX, c.stepX) << c.from.x << "," << c.from.y;
        EXPECT_EQ(record.stepY, c.stepY) << c.from.x << "," << c.from.y;
        EXPECT_EQ(record.remainderX, c.remainderX) << c.from.x << "," << c.from.y;
        EXPECT_EQ(record.remainderY, c.remainderY) << c.from.x << "," << c.from.y;
    }
}

TEST(CardFlight, BySpeedTheDistanceGivesTheSteps)
{
    // Distance 50: 8 steps of at most 7 pixels, or exactly 5 of 10.
    FlightRecord record = Flight({0, 0}, {30, 40}, 35, true, 7);
    // The count is rounded up, 50 / 7 to 8, and replaces the 35 passed in. The axes are then
    // divided by it: 30 / 8 = 3 with 6 left, 40 / 8 = 5 with none.
    EXPECT_EQ(record.steps, 8);
    EXPECT_EQ(record.stepX, 3);
    EXPECT_EQ(record.stepY, 5);
    EXPECT_EQ(record.remainderX, 6);
    EXPECT_EQ(record.remainderY, 0);
    record = Flight({0, 0}, {30, 40}, 35, true, 10);
    EXPECT_EQ(record.steps, 5);
    // Without the flag the speed is not used.
    EXPECT_EQ(Flight({0, 0}, {30, 40}, 35, false, 10).steps, 35);
}

TEST(CardFlight, NoStepsOrNoSpeedGoStraightToTheEnd)
{
    for (const FlightRecord& record : {Flight({0, 0}, {10, 4}, 0), Flight({0, 0}, {10, 4}, -3),
                                       Flight({0, 0}, {10, 4}, 35, true, 0)})
    {
        // Neither a zero count nor a zero speed can be divided by. Both, like the negative count,
        // become one step, so the loop in Fly runs exactly once.
        EXPECT_EQ(record.steps, 1);
        CCardSprite sprite;
        const std::vector<FlightPoint> path = Fly(sprite, record);
        ASSERT_EQ(path.size(), 1u);
        EXPECT_EQ(path[0].x, 0);
    }
}

TEST(CardFlight, NamesFitTheirFieldsWithATerminator)
{
    FlightRecord record;
    // The field is filled without a terminator, and flag and step get leftover values, so the
    // checks show that a reused record is fully reset.
    std::memset(record.name1, 'x', sizeof(record.name1));
    record.flag = 7;
    record.step = 9;
    InitFlight(record, {0, 0}, {1, 1}, 2, "", "abcdefghijklmnop", false, 0);
    EXPECT_EQ(record.name1[0], '\0');
    // The sixteen letters are cut to nine, which leaves room for the terminator.
    EXPECT_STREQ(record.name2, "abcdefghi");
    EXPECT_EQ(record.flag, 0);
    EXPECT_EQ(record.step, 0);
}

TEST(CardFlight, AStepRepaintsTheFrameAtTheOldAndTheNewPosition)
{
    CCardSprite sprite;
    sprite.SetCardSize(71, 96);
    // The frame holds five cards 14 pixels apart: 71 + 56 = 127 wide.
    sprite.SetFrameWidth(71 + 4 * 14);
    EXPECT_EQ(sprite.GetCardWidth(), 71);
    EXPECT_EQ(sprite.GetFrameHeight(), 96);
    sprite.GetFlight(0) = Flight({10, 20}, {110, 55}, 35);
    sprite.SetCurrentFlight(0);
    TableRect rect;
    // The record's earlier position (0, 0) and the start.
    ASSERT_TRUE(sprite.StepFlight(rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    // The rectangle joins the old and new frames, so one repaint both erases and draws. The new
    // frame starts at (10, 20) and ends at 10 + 127 = 137 and 20 + 96 = 116.
    EXPECT_EQ(rect.right, 10 + 127);
    EXPECT_EQ(rect.bottom, 20 + 96);
    sprite.GetFlight(0).step = 1;
    ASSERT_TRUE(sprite.StepFlight(rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    // One step moves the card by 2 and 1, to (12, 21), while the left and top edges still cover
    // the frame at (10, 20).
    EXPECT_EQ(rect.right, 12 + 127);
    EXPECT_EQ(rect.bottom, 21 + 96);
}

TEST(CardFlight, WithoutACurrentFlightAStepDoesNothing)
{
    CCardSprite sprite;
    TableRect rect{1, 2, 3, 4};
    // A new sprite has no flight chosen, so stepping it is refused.
    EXPECT_FALSE(sprite.StepFlight(rect));
    // The count is one past the last valid index, so it is refused as well, and the caller's
    // rectangle keeps its values.
    sprite.SetCurrentFlight(CCardSprite::kFlightCount);
    EXPECT_FALSE(sprite.StepFlight(rect));
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 4);
}

TEST(CardPictures, TheArchiveLiesInTheSkinFilesFolder)
{
    // Everything after the last backslash is replaced by the archive's name.
    EXPECT_EQ(PictureArchivePath("C:\\game\\skins\\skin1\\skin.ini"),
              "C:\\game\\skins\\skin1\\px.zip");
    EXPECT_EQ(PictureArchivePath("skin.ini"), "px.zip");
    EXPECT_EQ(PictureArchivePath(""), "px.zip");
    // Only a backslash ends the folder part. This path has none, so its folder is dropped and the
    // bare name is returned.
    EXPECT_EQ(PictureArchivePath("C:/game/skin.ini"), "px.zip");
    // A path ending in a backslash is all folder, so the name is simply added.
    EXPECT_EQ(PictureArchivePath("C:\\game\\"), "C:\\game\\px.zip");
}
} // namespace

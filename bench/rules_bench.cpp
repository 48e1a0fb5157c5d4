/*
 * Times the card rules on fixed hands and plays: classifying a list, testing whether a selection
 * beats a previous play, and searching a hand for a beating play. FullHand and Play build the card
 * lists before the timed loops start, so those loops hold just the rule calls. The search runs
 * through one shared body in two forms, whose times main then sets against each other.
 * CRatioReporter gathers the times while the benchmarks run, so the ratios and goals can be
 * printed only afterwards.
 */
#include "bench/ratio_reporter.h"
#include "rules/game_card_rules.h"
#include "tests/rules/previous_search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
// A full hand: 20 entries in the six-seat edition, 27 cards in the four-seat edition.
constexpr int kHandCards = edition::kChairs == 6 ? 20 : 27;

// The generator has a constant seed, so each call in a build deals the same hand and the
// benchmarks that use it stay comparable.
std::vector<CardId> FullHand()
{
    std::vector<CardId> deck;
    for (int index = 0; index < kCardCount; ++index)
        deck.push_back(CardIdFromIndex(index));
    std::shuffle(deck.begin(), deck.end(), std::mt19937(1));
    deck.resize(kHandCards);
    // The first resize cuts the deck down to the hand; this one fills up with kNoCard, because the
    // callers pass kCardListLength as the list's length.
    deck.resize(edition::kCardListLength, kNoCard);
    return deck;
}

// Builds count cards of one face: steps of 13 within a group of four, then 100 more for the next
// group. Play(5, 8) gives 5, 18, 31, 44, 105, 118, 131, 144, and the rest of the list stays
// kNoCard. The count must not exceed kCardListLength, since the index is not checked.
std::vector<CardId> Play(int faceInSuit, int count)
{
    std::vector<CardId> play(edition::kCardListLength, kNoCard);
    for (int i = 0; i < count; ++i)
        play[static_cast<size_t>(i)] = (i / 4) * 100 + (i % 4) * 13 + faceInSuit;
    return play;
}

void ClassifyFullHand(benchmark::State& state)
{
    const CGameCardRules rules;
    const auto hand = FullHand();
    // Declared outside the loop and reused, so its construction is not part of the measured time.
    ClassifiedHand out;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rules.Classify(edition::kCardListLength, hand.data(), OrderTable::Plain, out));
}

void ClassifyBomb(benchmark::State& state)
{
    const CGameCardRules rules;
    const auto bomb = Play(5, 8);
    ClassifiedHand out;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rules.Classify(edition::kCardListLength, bomb.data(), OrderTable::Plain, out));
}

void CanBeatPair(benchmark::State& state)
{
    const CGameCardRules rules;
    const auto previous = Play(3, 2);
    const auto selection = Play(9, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(rules.CanBeat(previous.data(), edition::kCardListLength,
                                               selection.data(), edition::kCardListLength));
}

void CanBeatFullHand(benchmark::State& state)
{
    const CGameCardRules rules;
    // The same previous pair, 3 and 16, as in CanBeatPair, so the two results differ by the
    // selection alone.
    const auto previous = Play(3, 2);
    const auto hand = FullHand();
    for (auto _ : state)
        benchmark::DoNotOptimize(rules.CanBeat(previous.data(), edition::kCardListLength,
                                               hand.data(), edition::kCardListLength));
}

// Previous play of range(0) cards of one value (the 4s, weak at level A), in the search's
// form of today or its first form.
void Search(benchmark::State& state, const std::vector<CardId>& previous, bool firstForm)
{
    const CGameCardRules rules;
    const auto hand = FullHand();
    ClassifiedHand out;
    for (auto _ : state)
    {
        // Tested in each iteration for both forms, so its small cost falls on both sides of the
        // ratio.
        if (firstForm)
            benchmark::DoNotOptimize(
                previous_search::SearchBeatingHand(rules, previous.data(), edition::kCardListLength,
                                                   hand.data(), edition::kCardListLength, out));
        else
            benchmark::DoNotOptimize(rules.SearchBeatingHand(previous.data(),
                                                             edition::kCardListLength, hand.data(),
                                                             edition::kCardListLength, out));
    }
}

void SearchBeatingHand(benchmark::State& state)
{
    Search(state, Play(1, static_cast<int>(state.range(0))), false);
}

void SearchBeatingHandFirstForm(benchmark::State& state)
{
    Search(state, Play(1, static_cast<int>(state.range(0))), true);
}

// A previous play nothing in the hand beats: both candidate lists are walked to the end.
void SearchNothingBeats(benchmark::State& state)
{
    Search(state, Play(11, 8), false);
}

void SearchNothingBeatsFirstForm(benchmark::State& state)
{
    Search(state, Play(11, 8), true);
}
} // namespace

BENCHMARK(ClassifyFullHand);
BENCHMARK(ClassifyBomb);
BENCHMARK(CanBeatPair);
BENCHMARK(CanBeatFullHand);
// Each Arg becomes the number of cards in the previous play and the suffix of the benchmark's
// name, /1 to /4, which main spells out again.
BENCHMARK(SearchBeatingHand)->Arg(1)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(SearchBeatingHandFirstForm)->Arg(1)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(SearchNothingBeats);
BENCHMARK(SearchNothingBeatsFirstForm);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("the hint search on a hand of %d cards against its first form\n", kHandCards);
    for (const char* arg : {"/1", "/2", "/3", "/4"})
        reporter.PrintSpeed(std::string("SearchBeatingHand") + arg,
                            std::string("SearchBeatingHandFirstForm") + arg);
    reporter.PrintSpeed("SearchNothingBeats", "SearchNothingBeatsFirstForm");
    // The goals are in nanoseconds, the library's default unit. Giving one of these benchmarks
    // another unit would make its printed time wrong. A missed goal is just visible in the print;
    // the exit code stays 0.
    for (const char* arg : {"/1", "/2", "/3", "/4"})
        reporter.PrintTime(std::string("SearchBeatingHand") + arg, 10000);
    reporter.PrintTime("SearchNothingBeats", 10000);
    reporter.PrintTime("CanBeatPair", 500);
    reporter.PrintTime("CanBeatFullHand", 500);
    benchmark::Shutdown();
    return 0;
}

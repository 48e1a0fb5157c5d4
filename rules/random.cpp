/*
 * Seeds a Mersenne Twister from eight device values mixed by seed_seq, and draws indices without
 * modulo bias.
 */
#include "rules/random.h"

CRandomEngine MakeSeededEngine()
{
    std::random_device device;
    std::seed_seq seeds{device(), device(), device(), device(),
                        device(), device(), device(), device()};
    return CRandomEngine(seeds);
}

int DrawIndex(CRandomEngine& engine, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(engine);
}

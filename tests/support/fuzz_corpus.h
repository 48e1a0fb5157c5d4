#pragma once
// Reads the inputs of a fuzz corpus, for the tests that replay a fuzz entry over it.

#include <cstdint>
#include <string>
#include <vector>

struct FuzzCorpusFile
{
    std::string path;
    std::vector<std::uint8_t> data;
};

// Every file of the folder in directory order, hidden ones ('.' first) left out; none when the
// folder cannot be read.
std::vector<FuzzCorpusFile> ReadFuzzCorpus(const std::string& dir);

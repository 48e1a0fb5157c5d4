/*
 * Loads each listed entry of one folder whole into memory, without going down into subfolders.
 */
#include "tests/support/fuzz_corpus.h"

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <utility>

std::vector<FuzzCorpusFile> ReadFuzzCorpus(const std::string& dir)
{
    std::vector<FuzzCorpusFile> files;
    DIR* handle = opendir(dir.c_str());
    if (handle == nullptr)
        return files;
    while (dirent* entry = readdir(handle))
    {
        if (entry->d_name[0] == '.')
            continue;
        FuzzCorpusFile file;
        file.path = dir + "/" + entry->d_name;
        // A file that cannot be opened still gets its entry, with empty data, so a caller sees the
        // path.
        std::ifstream in(file.path, std::ios::binary);
        file.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        files.push_back(std::move(file));
    }
    closedir(handle);
    return files;
}

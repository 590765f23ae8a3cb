// The wonder movie list: a count, then one identifier and one quoted file name per movie.

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/wonder.h"

#include <string>
#include <unordered_map>

namespace velmora {

int WonderList::readMovieList(std::string_view path) {
    TokenReader reader;
    if (!reader.open(path))
        return 1;
    // No wonder may keep pointing into the old table.
    for (int i = 0; i < size(); ++i)
        at(i).movieEntry = nullptr;
    movies.clear();
    reader.readTokens(false);

    int cursor = -1;
    if (!reader.nextInt(cursor, movieCount))
        return 0;
    // The count is data only: each entry must be there, so a huge count just fails.
    for (int i = 0; i < movieCount; ++i) {
        auto movie = std::make_unique<MovieEntry>();
        if (!reader.next(cursor, movie->id) || !reader.next(cursor, movie->fileName))
            return 0;
        movies.push_back(std::move(movie));
    }
    return 1;
}

int WonderList::writeMovieList(std::string_view path) {
    TextFile file;
    if (!file.create(path))
        return 0;
    std::string out;
    // The entries written: a list that failed to read holds fewer than its count says.
    appendInt(out, static_cast<int>(movies.size()));
    out += diskText<"\n\n">;
    for (const auto& movie : movies) {
        appendBare(out, movie->id);
        out += " \t\t\t\t\t ";
        appendQuoted(out, movie->fileName);
        out += kLineEnd;
    }
    file.writeBytes(out);
    return file.close() ? 1 : 0;
}

MovieEntry* WonderList::findMovie(std::string_view text, bool byId) {
    for (const auto& movie : movies) {
        if ((byId ? movie->id : movie->fileName) == text)
            return movie.get();
    }
    return nullptr;
}

int WonderList::resolveMovies() {
    // First movie with each identifier, built once so binding stays linear.
    std::unordered_map<std::string_view, MovieEntry*> byId;
    for (const auto& movie : movies)
        byId.emplace(movie->id, movie.get());
    for (int i = 0; i < size(); ++i) {
        WonderRecord& record = at(i);
        auto found = byId.find(record.movieId);
        record.movieEntry = found == byId.end() ? nullptr : found->second;
        if (!record.movieEntry) {
            messages().show("Could not find movie " + record.movieId);
            return 0;
        }
    }
    return 1;
}

} // namespace velmora

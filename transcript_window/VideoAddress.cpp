#include "transcript_window/VideoAddress.h"

#include "framework/RegEx.h"
#include "framework/text/Text.h"

#include <string_view>

bool NamesVideo(const std::string& address)
{
    RegEx videoParameter;
    videoParameter.SearchPattern("\\?v=");
    return videoParameter.Search(address).has_value();
}

std::string VideoId(const std::string& address)
{
    // An address copied from a chat or a document often brings a blank or a tab after the id.
    constexpr std::string_view kBlanks = " \t";
    const std::string id = Piece(Split(address, "?v="), 1);
    const std::size_t first = id.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    return id.substr(first, id.find_last_not_of(kBlanks) - first + 1);
}

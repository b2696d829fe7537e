/*
 * Drives the transcript window's caption-track search through the shared window fixture: each test
 * fills the address field, lets the search run against a fake list service, then checks the
 * messages shown, the request lines the service received and the language rows the list box holds.
 * An empty field or an address without a "?v=" parameter is refused before any request is made.
 * The text after that parameter is sent with the blanks around it removed. Each answer replaces
 * the previous rows unless the search is refused, and a failed or oversized answer is expected to
 * look like a video with no caption tracks.
 */
#include "tests/TranscriptWindowTest.h"

#include <QTreeView>

namespace {
using CaptionTrackSearchTest = TranscriptWindowTest;

// Two tracks in document order, German then English, with the default flag on the second; the
// worked test expects that order kept and no row selected because of that flag.
const std::string kWorkedList = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><list id=\"7\">"
                                "<track id=\"0\" name=\"\" lang_code=\"de\" lang_translated=\"German\"/>"
                                "<track id=\"1\" name=\"\" lang_code=\"en\" lang_translated=\"English\" lang_default=\"true\"/>"
                                "</list>";
}

TEST_F(CaptionTrackSearchTest, AnEmptyAddressAsksForOneAndSendsNothing)
{
    Search("");
    EXPECT_EQ(messages, std::vector<std::string> {"Please paste a YouTube URL into the form first."});
    EXPECT_TRUE(listService.Requests().empty());
}

TEST_F(CaptionTrackSearchTest, AnAddressWithoutVideoParameterIsRefusedUnsent)
{
    // Each of these lacks a lowercase "?v=": an ampersand before v, no '=', no '?', the short host
    // form, or an uppercase V. The messages are cleared for each address, so each must give
    // exactly one refusal.
    for (const char* address : {"https://www.youtube.com/watch&v=abc", "abc", "?v", "v=abc", "https://youtu.be/abc", "?V=abc"}) {
        SCOPED_TRACE(address);
        messages.clear();
        Search(address);
        EXPECT_EQ(messages, std::vector<std::string> {kNotAnAddress});
    }
    EXPECT_TRUE(listService.Requests().empty());
}

TEST_F(CaptionTrackSearchTest, TheTextAfterTheVideoParameterGoesToTheListServiceAsWrittenButForBlanksAroundIt)
{
    // The id runs from the first "?v=" to the next "?v=", so "abc?v=def" sends abc, while "&t=42"
    // stays attached and an empty id is still sent. Blanks and tabs at its ends go, but a tab
    // inside it is kept and escaped, so "a\tb" becomes a%09b.
    const struct {
        const char* address;
        const char* requestLine;
    } cases[] = {
        {"https://www.youtube.com/watch?v=abc&t=42", "GET /timedtext?type=list&v=abc&t=42 HTTP/1.0"},
        {"https://www.youtube.com/watch?v=abc?v=def", "GET /timedtext?type=list&v=abc HTTP/1.0"},
        {"watch?v=", "GET /timedtext?type=list&v= HTTP/1.0"},
        {"?v=caf\xC3\xA9%41", "GET /timedtext?type=list&v=caf\xC3\xA9%41 HTTP/1.0"},
        // The field keeps no line break of an address copied with its line end.
        {"https://www.youtube.com/watch?v=abc\n", "GET /timedtext?type=list&v=abc HTTP/1.0"},
        {"\r\nhttps://www.youtube.com/watch?v=abc\r\n", "GET /timedtext?type=list&v=abc HTTP/1.0"},
        // Blanks and tabs around the id, as copied from a chat or a document, are not part of it.
        {"https://www.youtube.com/watch?v=abc ", "GET /timedtext?type=list&v=abc HTTP/1.0"},
        {"https://www.youtube.com/watch?v=\t abc\t \t", "GET /timedtext?type=list&v=abc HTTP/1.0"},
        {"?v= a\tb ?v=c", "GET /timedtext?type=list&v=a%09b HTTP/1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        Search(c.address);
        // ASSERT rather than EXPECT, since back() on an empty request list must not be reached.
        ASSERT_FALSE(listService.Requests().empty());
        const FakeRequest request = listService.Requests().back();
        EXPECT_EQ(request.requestLine, c.requestLine);
        EXPECT_EQ(request.headerLines, (std::vector<std::string> {"Host: video.google.com", "Accept: */*", "Accept-Language: en"}));
    }
    // Exactly one list request per case, and no transcript request: a search only asks for the
    // list.
    EXPECT_EQ(listService.Requests().size(), std::size(cases));
    EXPECT_TRUE(transcriptService.Requests().empty());
}

TEST_F(CaptionTrackSearchTest, TheWorkedAnswerListsGermanThenEnglishWithNoneSelected)
{
    listService.Respond(ListTarget("abc"), Page(kWorkedList));
    Search(Watch("abc"));
    EXPECT_EQ(Rows(), (std::vector<LanguageRow> {{"German", "de"}, {"English", "en"}}));
    EXPECT_EQ(window->XMLList().ListCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_FALSE(window->Listbox1().Selected(row)) << row;
    // Reads the tree view's own model, so the text actually shown is checked and not only what
    // Rows reports.
    const QAbstractItemModel* list = static_cast<QTreeView*>(window->Listbox1().Widget())->model();
    EXPECT_EQ(list->index(1, 0).data().toString(), "English");
    EXPECT_TRUE(messages.empty());
}

TEST_F(CaptionTrackSearchTest, ASearchReplacesTheRowsOfTheOneBeforeUnlessItIsRefused)
{
    SearchVideo("abc", {{"English", "en"}, {"German", "de"}, {"French", "fr"}});
    ASSERT_EQ(Rows().size(), 3u);

    SearchVideo("xyz", {{"Japanese", "ja"}});
    EXPECT_EQ(Rows(), (std::vector<LanguageRow> {{"Japanese", "ja"}}));
    EXPECT_EQ(window->XMLList().ListCount(), 1);

    // An empty field and an address with no video id are both refused; a refused search must leave
    // the Japanese row and its stored list as they were, and the total of two requests shows
    // neither one was sent.
    for (const char* refused : {"", "https://www.youtube.com/"}) {
        Search(refused);
        EXPECT_EQ(Rows(), (std::vector<LanguageRow> {{"Japanese", "ja"}})) << refused;
        EXPECT_EQ(window->XMLList().ListCount(), 1);
    }
    EXPECT_EQ(listService.Requests().size(), 2u);
}

TEST_F(CaptionTrackSearchTest, ANamedTrackGivesTheSameRowAsAnUnnamedOne)
{
    listService.Respond(ListTarget("abc"),
        Page("<?xml version=\"1.0\" encoding=\"utf-8\" ?><list id=\"7\">"
             "<track id=\"0\" name=\"CC\" lang_code=\"de\" lang_translated=\"German\"/>"
             "<track id=\"1\" name=\"\" lang_code=\"de\" lang_translated=\"German\"/></list>"));
    Search(Watch("abc"));
    EXPECT_EQ(Rows(), (std::vector<LanguageRow> {{"German", "de"}, {"German", "de"}}));
}

// With no attributes on the list element, only the second track becomes a row: the expectation
// holds the one English row and a list count of 1.
TEST_F(CaptionTrackSearchTest, AnOpeningElementWithoutAttributesKeepsTheFirstTrackUnlisted)
{
    listService.Respond(ListTarget("abc"),
        Page("<?xml version=\"1.0\" encoding=\"utf-8\" ?><list>"
             "<track id=\"0\" name=\"\" lang_code=\"de\" lang_translated=\"German\"/>"
             "<track id=\"1\" name=\"\" lang_code=\"en\" lang_translated=\"English\"/></list>"));
    Search(Watch("abc"));
    EXPECT_EQ(Rows(), (std::vector<LanguageRow> {{"English", "en"}}));
    EXPECT_EQ(window->XMLList().ListCount(), 1);
}

// A failed request looks like a video without caption tracks.
TEST_F(CaptionTrackSearchTest, NoTracksNoAnswerOrNoServiceEachTellThereAreNoTranscripts)
{
    // A port nothing answers on, used only for the case where the connection is refused.
    const ClosedPort closed;
    const struct {
        const char* name;
        const char* answer;
        bool reachable;
    } cases[] = {
        {"no tracks", "<?xml version=\"1.0\" encoding=\"utf-8\" ?><list id=\"7\"></list>", true},
        {"empty answer", "", true},
        {"connection refused", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one listed row, so an empty list afterwards shows that the failing
        // search removed it.
        SearchVideo("before", {{"English", "en"}});
        ASSERT_EQ(Rows().size(), 1u);
        messages.clear();

        if (!c.reachable)
            RouteServices(closed.Port(), transcriptService.Port());
        listService.Respond(ListTarget("abc"), Page(c.answer));
        Search(Watch("abc"));
        // Routing goes back to the fake list service right after the search, so the next case
        // reaches it again.
        RouteServices(listService.Port(), transcriptService.Port());

        EXPECT_EQ(messages, std::vector<std::string> {kNoTranscripts});
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(window->XMLList().ListCount(), 0);
    }
}

// No real list comes near the limit, so a longer answer is a failed request, not a long list.
TEST_F(CaptionTrackSearchTest, AListAnswerOverTheTrackListLimitTellsThereAreNoTranscripts)
{
    const std::string opening = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><list id=\"7\">"
                                "<track id=\"0\" name=\"\" lang_code=\"de\" lang_translated=\"";
    const std::string closing = "\"/></list>";
    // The body is made exactly the limit and one byte over it: the track name is padded with 'a'
    // so that opening, name and closing add up to size.
    for (const std::size_t size : {kTrackListBodyLimit, kTrackListBodyLimit + 1}) {
        SCOPED_TRACE(size);
        const std::string name(size - opening.size() - closing.size(), 'a');
        SearchVideo("before", {{"English", "en"}});
        messages.clear();
        listService.Respond(ListTarget("abc"), Page(opening + name + closing));
        Search(Watch("abc"));
        // Only the body at the limit is listed, as one German row carrying the long name; one byte
        // over clears the earlier row and shows kNoTranscripts instead.
        const bool admitted = size == kTrackListBodyLimit;
        const std::vector<LanguageRow> rows = admitted ? std::vector<LanguageRow> {{name, "de"}} : std::vector<LanguageRow>();
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(window->XMLList().ListCount(), admitted ? 1 : 0);
        EXPECT_EQ(messages, admitted ? std::vector<std::string>() : std::vector<std::string> {kNoTranscripts});
    }
}

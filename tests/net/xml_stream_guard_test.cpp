#include "net/xml_stream_guard.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace parlorix;
using Verdict = XmlStreamGuard::Verdict;

namespace {

const std::string kHeader = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                            "xmlns:stream='http://etherx.jabber.org/streams' id='x' version='1.0'>";

// A sign-in as a server sends it: features, STARTTLS, the stream again (twice), stanzas of
// every shape the program reads, blanks between them.
const std::string kSignIn =
    kHeader
    + "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls></stream:features>"
      "<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>"
    + kHeader + "<stream:features><mechanisms><mechanism>PLAIN</mechanism></mechanisms></stream:features>"
      "<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>\n"
    + kHeader
    + "<iq type=\"result\" id='1'><vCard xmlns='vcard-temp'><PHOTO><TYPE>image/png</TYPE><BINVAL>iVBOR</BINVAL>"
      "</PHOTO></vCard></iq> \r\n\t"
      "<message from='a@b/c' type='headline'><body>x &lt; y &amp; z</body>"
      "<table xmlns='urn:parlorix:table' kind='data' match='m' name='a > b / c'>eJy<![CDATA[<not a tag> ]] ]]>"
      "</table></message>  ";

std::string nested(std::size_t levels, const std::string& name = "a")
{
    std::string out;
    for (std::size_t i = 0; i < levels; ++i) {
        out += "<" + name + ">";
    }
    for (std::size_t i = 0; i < levels; ++i) {
        out += "</" + name + ">";
    }
    return out;
}

std::string repeatedItems(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += "<i/>";
    }
    return out;
}

struct Fed {
    std::size_t accepted = 0;
    Verdict verdict = Verdict::fine;
};

// Fed whole, and then byte by byte into another guard: both must agree.
Fed feed(const std::string& bytes, std::size_t depth = XmlStreamGuard::kMaxDepth,
         std::size_t size = XmlStreamGuard::kMaxUnitBytes, std::size_t items = XmlStreamGuard::kMaxUnitItems)
{
    XmlStreamGuard whole(depth, size, items);
    const Fed out{whole.feed(bytes), whole.verdict()};
    XmlStreamGuard bytewise(depth, size, items);
    std::size_t accepted = 0;
    for (char c : bytes) {
        accepted += bytewise.feed(std::string_view(&c, 1));
    }
    EXPECT_EQ(accepted, out.accepted);
    EXPECT_EQ(bytewise.verdict(), out.verdict);
    return out;
}

} // namespace

TEST(XmlStreamGuard, AnOrdinaryStreamPassesWhole)
{
    const Fed fed = feed(kSignIn);
    EXPECT_EQ(fed.verdict, Verdict::fine);
    EXPECT_EQ(fed.accepted, kSignIn.size());
    XmlStreamGuard guard;
    guard.feed(kSignIn);
    EXPECT_EQ(guard.depth(), 1u);
}

TEST(XmlStreamGuard, ElementsDeeperThanTheLimitStopBeforeTheParserSeesThem)
{
    // The stream is level 1; a stanza may nest down to the limit, not one level more.
    const std::string fits = kHeader + nested(XmlStreamGuard::kMaxDepth - 1);
    EXPECT_EQ(feed(fits).verdict, Verdict::fine);
    for (const std::size_t levels : {std::size_t{XmlStreamGuard::kMaxDepth}, std::size_t{55'000}}) {
        SCOPED_TRACE(levels);
        const std::string deep = kHeader + nested(levels);
        const Fed fed = feed(deep);
        EXPECT_EQ(fed.verdict, Verdict::tooDeep);
        // Up to the '<' of the element one level too deep, nothing of its name.
        EXPECT_EQ(fed.accepted, kHeader.size() + 3 * (XmlStreamGuard::kMaxDepth - 1) + 1);
    }
    // Self-closing elements count as deep as any other.
    const std::string leaf = kHeader + std::string(nested(XmlStreamGuard::kMaxDepth - 1)).insert(
                                           3 * (XmlStreamGuard::kMaxDepth - 1), "<b/>");
    EXPECT_EQ(feed(leaf).verdict, Verdict::tooDeep);
}

TEST(XmlStreamGuard, AStanzaOrHeaderLongerThanTheLimitStops)
{
    const std::size_t limit = 1000;
    const auto stanza = [](std::size_t bytes) {
        const std::string open = "<message><body>";
        const std::string close = "</body></message>";
        return open + std::string(bytes - open.size() - close.size(), 'x') + close;
    };
    // Exactly the limit, many times over: each stanza counts alone; blanks between are free.
    std::string many = kHeader;
    for (int i = 0; i < 50; ++i) {
        many += stanza(limit) + std::string(2000, ' ');
    }
    Fed fed = feed(many, XmlStreamGuard::kMaxDepth, limit);
    EXPECT_EQ(fed.verdict, Verdict::fine);
    EXPECT_EQ(fed.accepted, many.size());

    const std::string over = kHeader + stanza(limit + 1);
    fed = feed(over, XmlStreamGuard::kMaxDepth, limit);
    EXPECT_EQ(fed.verdict, Verdict::tooLarge);
    EXPECT_EQ(fed.accepted, kHeader.size() + limit);

    // A header or a declaration that never ends is no way around it.
    const std::string header = "<stream:stream a='" + std::string(5000, 'x');
    EXPECT_EQ(feed(header, XmlStreamGuard::kMaxDepth, limit).verdict, Verdict::tooLarge);
    const std::string declaration = kHeader + "<?xml " + std::string(5000, 'x');
    EXPECT_EQ(feed(declaration, XmlStreamGuard::kMaxDepth, limit).verdict, Verdict::tooLarge);
    // Nor is text in a CDATA section, nor many small elements side by side.
    const std::string cdata = kHeader + "<message><![CDATA[" + std::string(5000, 'x');
    EXPECT_EQ(feed(cdata, XmlStreamGuard::kMaxDepth, limit).verdict, Verdict::tooLarge);
    std::string siblings = kHeader + "<message>";
    for (int i = 0; i < 1000; ++i) {
        siblings += "<a/>";
    }
    EXPECT_EQ(feed(siblings, XmlStreamGuard::kMaxDepth, limit).verdict, Verdict::tooLarge);
}

TEST(XmlStreamGuard, AStanzaWithMoreElementsAndAttributesThanTheLimitStops)
{
    // Five items: the message, its two attributes, two elements; each stanza counts alone.
    const std::string stanza = "<message a='1' b=\"2\"><x/><y>text</y></message>";
    const std::string stream = "<stream:stream>" + stanza + stanza;
    Fed fed = feed(stream, XmlStreamGuard::kMaxDepth, XmlStreamGuard::kMaxUnitBytes, 5);
    EXPECT_EQ(fed.verdict, Verdict::fine);
    fed = feed(stream, XmlStreamGuard::kMaxDepth, XmlStreamGuard::kMaxUnitBytes, 4);
    EXPECT_EQ(fed.verdict, Verdict::tooLarge);
    EXPECT_EQ(fed.accepted, std::string("<stream:stream><message a='1' b=\"2\"><x/><").size());
    // The default allows a roster of well over a thousand friends in one answer.
    std::string roster = kHeader + "<iq type='result' id='r'><query xmlns='jabber:iq:roster'>";
    for (int i = 0; i < 1500; ++i) {
        roster += "<item jid='f" + std::to_string(i) + "@localhost' subscription='both' name='F'/>";
    }
    roster += "</query></iq>";
    EXPECT_EQ(feed(roster).verdict, Verdict::fine);
    roster.insert(roster.size() - 13, repeatedItems(XmlStreamGuard::kMaxUnitItems - 6000));
    EXPECT_EQ(feed(roster).verdict, Verdict::tooLarge);
}

TEST(XmlStreamGuard, TheServerClosingTheStreamIsSeenAndNothingAfterItPasses)
{
    const std::string closing = kHeader + "<presence/></stream:stream>";
    XmlStreamGuard guard;
    EXPECT_EQ(guard.feed(closing + "<message/>"), closing.size());
    EXPECT_EQ(guard.verdict(), Verdict::closed);
    EXPECT_EQ(guard.feed("<message/>"), 0u);
    EXPECT_EQ(feed(kHeader + "</stream:stream >").verdict, Verdict::closed);
}

TEST(XmlStreamGuard, WhatIsNoStreamOfStanzasStops)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"the stream closed inside a stanza", kHeader + "<message><a></stream:stream>"},
        {"a stream header inside a stanza", kHeader + "<message><stream:stream>"},
        {"a self-closed stream header", "<stream:stream/>"},
        {"an element before the stream", "<message/>"},
        {"text between stanzas", kHeader + "hello"},
        {"a comment", kHeader + "<message><!-- x --></message>"},
        {"a document type", "<!DOCTYPE x>" + kHeader},
        {"a processing instruction in a stanza", kHeader + "<message><?x?></message>"},
        {"an end tag with nothing open", kHeader + "</message>"},
        {"a '<' in an attribute value", kHeader + "<message to='<'/>"},
        {"a tag without a name", kHeader + "< message/>"},
        {"an end tag without a name", kHeader + "<message></>"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const Fed fed = feed(bytes);
        EXPECT_EQ(fed.verdict, Verdict::malformed);
        EXPECT_LT(fed.accepted, bytes.size());
    }
}

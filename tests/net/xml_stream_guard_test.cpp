#include "net/xml_stream_guard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parlorix;
using Verdict = XmlStreamGuard::Verdict;

namespace {

const std::string kDeclaration = "<?xml version='1.0'?>";
const std::string kHeader = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                            "id='x' version='1.0'>";
const std::string kStart = kDeclaration + kHeader;
// What the guard writes for the header above.
const std::string kHeaderCopy = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                                "id='x' version='1.0'>";
const std::string kAfter = "<message from='f@b/c' type='headline'><body>after</body></message>";

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

std::string nested(std::size_t levels)
{
    return repeated("<a>", levels) + repeated("</a>", levels);
}

struct Limits {
    std::size_t depth = XmlStreamGuard::kMaxDepth;
    std::size_t bytes = XmlStreamGuard::kMaxUnitBytes;
    std::size_t items = XmlStreamGuard::kMaxUnitItems;
    std::size_t hard = XmlStreamGuard::kHardUnitBytes;
};

struct Fed {
    std::string passed;
    Verdict verdict = Verdict::fine;
    std::size_t dropped = 0;
};

// Fed whole, and then byte by byte into another guard: both must agree.
Fed feed(const std::string& bytes, Limits limits = {})
{
    XmlStreamGuard whole(limits.depth, limits.bytes, limits.items, limits.hard);
    Fed out;
    whole.feed(bytes, out.passed);
    out.verdict = whole.verdict();
    out.dropped = whole.dropped();
    XmlStreamGuard bytewise(limits.depth, limits.bytes, limits.items, limits.hard);
    std::string passed;
    for (char c : bytes) {
        bytewise.feed(std::string_view(&c, 1), passed);
    }
    EXPECT_EQ(passed, out.passed);
    EXPECT_EQ(bytewise.verdict(), out.verdict);
    return out;
}

} // namespace

// A sign-in as a server sends it, with the stream started again after STARTTLS and SASL: the
// parser gets every header and stanza in the guard's own form, without the declarations.
TEST(XmlStreamGuard, AnOrdinaryStreamPassesInTheGuardsOwnForm)
{
    const std::string features = "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/>"
                                 "</starttls></stream:features>";
    const std::string proceed = "<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>";
    const std::string success = "<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>dj1x</success>";
    const std::string card = "<iq type='result' id='1'><vCard xmlns='vcard-temp'><PHOTO><BINVAL>iVBOR</BINVAL>"
                             "</PHOTO></vCard></iq>";
    const std::string stream = kStart + features + proceed + kStart + success + "\n" + kStart + card + " \r\n\t";
    const Fed fed = feed(stream);
    EXPECT_EQ(fed.verdict, Verdict::fine);
    EXPECT_EQ(fed.passed, kHeaderCopy + features + proceed + kHeaderCopy + success + kHeaderCopy + card);

    // Valid XML the parser would refuse or misread, in the one form it reads: characters past
    // U+FFFF, quotes inside values, blanks in end tags, CDATA sections, references.
    const std::string shapes = kStart
        + "<message from=\"a@b/c\" type = 'chat'><body>&#x1F0A1;&#128512; x &lt; y &gt; &#38; <![CDATA[<i> ]]]]></body "
          "><x a='say \"hi\"' b=\"it's\"/></message\n>";
    EXPECT_EQ(feed(shapes).passed,
              kHeaderCopy + "<message from='a@b/c' type='chat'><body>\xF0\x9F\x82\xA1\xF0\x9F\x98\x80 x &lt; y &gt; "
                            "&amp; &lt;i&gt; ]]</body><x a='say &quot;hi&quot;' b='it&apos;s'/></message>");
}

// A stanza that breaks a limit never reaches the parser, and the stream goes on: the next
// stanza passes as usual.
TEST(XmlStreamGuard, AStanzaThatBreaksALimitIsDroppedAndTheStreamGoesOn)
{
    Limits small;
    small.bytes = 1000;
    small.items = 50;
    struct Case {
        std::string name;
        std::string stanza;
    };
    const std::vector<Case> cases{
        // The stream is level 1 and a stanza level 2: 31 levels under the message break it.
        {"one level too deep", "<message>" + nested(XmlStreamGuard::kMaxDepth - 1) + "</message>"},
        {"55,000 levels", "<message>" + nested(55'000) + "</message>"},
        {"a self-closed element one level too deep",
         "<message>" + repeated("<a>", 30) + "<b/>" + repeated("</a>", 30) + "</message>"},
        {"too many elements", "<message>" + repeated("<a/>", 50) + "</message>"},
        {"too many attributes", "<message" + repeated(" a='1'", 50) + "/>"},
        {"too long as read", "<message><body>" + std::string(1000, 'x') + "</body></message>"},
        {"too long as written", "<message><body><![CDATA[" + std::string(300, '<') + "]]></body></message>"},
        {"an element the parser takes for a new stream",
         "<message><stream:stream xmlns:stream='http://etherx.jabber.org/streams'/></message>"},
        {"an unknown element named stream", "<presence><stream xmlns='urn:x'>x</stream></presence>"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        const Fed fed = feed(kStart + one.stanza + kAfter, small);
        EXPECT_EQ(fed.verdict, Verdict::fine);
        EXPECT_EQ(fed.dropped, 1u);
        EXPECT_EQ(fed.passed, kHeaderCopy + kAfter);
    }
    // Right at the limits, a stanza passes.
    const std::string deepest = "<message>" + nested(XmlStreamGuard::kMaxDepth - 2) + "</message>";
    const std::string widest = "<message" + repeated(" a='1'", 24) + ">" + repeated("<b/>", 25) + "</message>";
    const std::string longest = "<message><body>" + std::string(1000 - 32, 'x') + "</body></message>";
    for (const std::string& stanza : {deepest, widest, longest}) {
        const Fed fed = feed(kStart + stanza + kAfter, small);
        EXPECT_EQ(fed.dropped, 0u);
        EXPECT_EQ(fed.passed, kHeaderCopy + stanza + kAfter);
    }
}

// Past the hard limit a stanza is no honest one and the stream ends; so does a header or a
// declaration past the usual limit, since they cannot be dropped.
TEST(XmlStreamGuard, AStanzaPastTheHardLimitEndsTheStream)
{
    Limits small;
    small.bytes = 1000;
    small.hard = 20'000;
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a long stanza", kStart + "<message><body>" + std::string(20'000, 'x') + "</body></message>" + kAfter},
        {"levels never closed", kStart + "<message>" + repeated("<a>", 7000)},
        {"a long header", kDeclaration + "<stream:stream a='" + std::string(2000, 'x') + "'>"},
        {"a long declaration", "<?xml version='" + std::string(2000, '1') + "'?>" + kHeader},
        {"a header with too many attributes", "<stream:stream" + repeated(" a='1'", XmlStreamGuard::kMaxUnitItems)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const Fed fed = feed(bytes, name.find("attributes") == std::string::npos ? small : Limits{});
        EXPECT_EQ(fed.verdict, Verdict::tooLarge);
        EXPECT_EQ(fed.passed.find("after"), std::string::npos);
    }
}

TEST(XmlStreamGuard, TheServerClosingTheStreamIsSeenAndNothingAfterItPasses)
{
    XmlStreamGuard guard;
    std::string passed;
    guard.feed(kStart + "<presence/></stream:stream ><message/>", passed);
    EXPECT_EQ(guard.verdict(), Verdict::closed);
    EXPECT_EQ(passed, kHeaderCopy + "<presence/></stream:stream>");
    guard.feed("<message/>", passed);
    EXPECT_EQ(passed, kHeaderCopy + "<presence/></stream:stream>");
}

// What is not a well-formed stream of stanzas ends the stream, and nothing of it passes.
TEST(XmlStreamGuard, WhatIsNoWellFormedStreamEndsIt)
{
    const std::string deep = "<message>" + nested(100) + "</message>";
    const std::vector<std::pair<std::string, std::string>> cases{
        // A declaration the parser ends at '?' while the guard read on, hiding a deep stanza.
        {"a declaration with '?' before its end", "<?xml ? >" + kHeader + deep + "?>"},
        {"a declaration inside the stream", kStart + "<?xml ? >" + deep + "?>"},
        {"a second declaration", kDeclaration + kStart},
        {"a processing instruction", "<?xml-stylesheet href='x'?>" + kHeader},
        {"a processing instruction in a stanza", kStart + "<message><?x?></message>"},
        {"a comment", kStart + "<message><!-- x --></message>"},
        {"a comment between stanzas", kStart + "<!-- x -->"},
        {"a document type", "<!DOCTYPE x>" + kStart},
        // Without the streams namespace the parser reads a header as an ordinary element.
        {"a header without the streams namespace", "<stream:stream xmlns='jabber:client' version='1.0'>" + kAfter},
        {"a header with another namespace", "<stream:stream xmlns:stream='urn:x'>" + kAfter},
        {"a header inside the stream", kStart + "<stream:stream xmlns='jabber:client' version='1.0'>" + kAfter},
        {"a header with the namespace inside the stream", kStart + kHeader + kAfter},
        {"a header after a 'proceed' of another namespace", kStart + "<proceed/>" + kHeader},
        {"a self-closed header", "<stream:stream xmlns:stream='http://etherx.jabber.org/streams'/>"},
        {"an element before the stream", "<message/>"},
        {"text between stanzas", kStart + "hello"},
        {"a reference between stanzas", kStart + "&amp;"},
        {"an end tag with nothing open", kStart + "</message>"},
        {"an end tag that does not match", kStart + "<message><body></message></body>"},
        {"a '<' in an attribute value", kStart + "<message to='<'/>"},
        {"no blank between attributes", kStart + "<message a='1'b='2'/>"},
        {"an attribute without a value", kStart + "<message a/>"},
        {"a tag without a name", kStart + "< message/>"},
        {"a name with two colons", kStart + "<a:b:c/>"},
        {"an end tag without a name", kStart + "<message></>"},
        {"an undeclared entity", kStart + "<message>&nbsp;</message>"},
        {"a reference to a surrogate", kStart + "<message>&#xD800;</message>"},
        {"a reference to U+0000", kStart + "<message a='&#0;'/>"},
        {"a reference past U+10FFFF", kStart + "<message>&#x110000;</message>"},
        {"a control character", kStart + "<message>\x01</message>"},
        {"bytes that are not UTF-8", kStart + "<message>\xC0\xAF</message>"},
        {"a surrogate in UTF-8", kStart + "<message>\xED\xA0\x80</message>"},
        {"a CDATA section between stanzas", kStart + "<![CDATA[x]]>"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const Fed fed = feed(bytes);
        EXPECT_EQ(fed.verdict, Verdict::malformed);
        EXPECT_EQ(fed.passed.find("<message"), std::string::npos);
        EXPECT_EQ(fed.passed.find("<a"), std::string::npos);
    }
}

// A new stream starts after TLS's "proceed", SASL's "success" and "compressed", each once and in
// that order, named as the parser names them (a prefix counts by its own declaration). One out
// of place, such as a stray "success" once signed in, breaks the stream and does not pass.
TEST(XmlStreamGuard, EachRestartComesOnceAndInItsOrder)
{
    const std::string proceed = "<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>";
    const std::string success = "<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>";
    const std::string compressed = "<compressed xmlns='http://jabber.org/protocol/compress'/>";
    struct Case {
        std::string name;
        std::string bytes;
        Verdict verdict;
        std::vector<std::size_t> restarts;
    };
    const std::vector<Case> cases{
        {"TLS, SASL and compression", kStart + proceed + kStart + success + kStart + compressed + kStart + kAfter,
         Verdict::fine, {1, 3, 5}},
        {"SASL alone", kStart + success + kStart + kAfter, Verdict::fine, {1}},
        {"a prefixed success declaring its prefix", kStart + "<x:success xmlns:x='urn:ietf:params:xml:ns:xmpp-sasl'/>"
                                                        + kStart + kAfter,
         Verdict::fine, {1}},
        {"a second success once signed in", kStart + proceed + kStart + success + kStart + kAfter + success + kAfter,
         Verdict::malformed, {1, 3}},
        {"a proceed after the success", kStart + success + kStart + proceed + kAfter, Verdict::malformed, {1}},
        {"a success after compression", kStart + success + kStart + compressed + kStart + success, Verdict::malformed, {1, 3}},
        // The parser reads a prefixed name by its prefix's declaration only.
        {"a prefixed success with the default namespace", kStart + "<y:success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>"
                                                              + kAfter,
         Verdict::fine, {}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        XmlStreamGuard guard;
        std::string passed;
        guard.feed(one.bytes, passed);
        EXPECT_EQ(guard.verdict(), one.verdict);
        EXPECT_EQ(guard.restarts(), one.restarts);
        const Fed fed = feed(one.bytes);
        EXPECT_EQ(fed.passed, passed);
        if (one.verdict != Verdict::fine) {
            // Nothing of the stray stanza nor after it.
            EXPECT_EQ(passed.rfind("success"), passed.find("success")) << passed;
            EXPECT_EQ(passed.find("proceed", passed.find("success")), std::string::npos) << passed;
        }
    }
}

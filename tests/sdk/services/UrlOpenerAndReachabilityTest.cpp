/*
 * Checks which addresses UrlOpener accepts and how an override steers Reachability. Both keep
 * their state in static members shared by the whole process, so each test sets what it needs and
 * puts it back at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"

namespace {

TEST(UrlOpenerTest, OpensOnlyWebAndStoreAddresses) {
    Engine::UrlOpener::SetRecording(true);
    Engine::UrlOpener::ClearRecorded();
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/page?x=1", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.example.kestrel", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"http:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"example.com", false},
        {"", false},
    };
    Engine::LogCapture log;
    std::vector<std::string> opened;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Engine::UrlOpener::IsAllowed(c.url), c.allowed);
        EXPECT_EQ(Engine::UrlOpener::Open(c.url), c.allowed);
        if (c.allowed) opened.push_back(c.url);
    }
    EXPECT_EQ(Engine::UrlOpener::Recorded(), opened);
    // Of the 13 cases 3 are allowed, which leaves 10 refusals. Each is logged once, by Open;
    // IsAllowed logs nothing, or the count would be higher.
    EXPECT_EQ(log.Count("refused"), int(std::size(cases) - opened.size()));
    Engine::UrlOpener::SetRecording(false);
    Engine::UrlOpener::ClearRecorded();
}

TEST(ReachabilityTest, OverrideWinsOverTheInterfaces) {
    using S = Engine::Reachability::Status;
    Engine::Reachability::SetOverride(S::NotReachable);
    EXPECT_FALSE(Engine::Reachability::IsReachable());
    Engine::Reachability::SetOverride(S::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Engine::Reachability::IsReachable());
    // An empty value removes the override, which also leaves later tests unaffected.
    Engine::Reachability::SetOverride(std::nullopt);
    // Without the override the answer is the interfaces' (whatever this machine has).
    EXPECT_EQ(Engine::Reachability::Current(), Engine::Reachability::ReadInterfaces());
}

}  // namespace

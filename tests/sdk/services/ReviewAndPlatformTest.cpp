/*
 * Checks the local review flow and the platform dependency check. A review takes two steps: a
 * request hands out a ticket, and a launch spends it; both answer through callbacks while the
 * application runs frames. The dependency check needs no frames and answers on a thread of its
 * own, so its test waits in real time and shares only atomics with the callback.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "sdk/platform/LocalPlatformServices.h"
#include "sdk/review/HeadlessReviewPresenter.h"
#include "sdk/review/LocalReviewService.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk;
using ReviewError = IReviewService::ErrorCode;

namespace {

struct ReviewRun {
    // Empty means the callback never came, which differs from an answer of NoError.
    std::optional<ReviewError> requested, launched;
};

// Goes through both steps, launching from inside the request's callback and only when that
// succeeded with a ticket. The three seconds of frames leave room for both answers, one after the
// other.
ReviewRun RunReview(Engine::Application& app, LocalReviewService& review) {
    ReviewRun run;
    review.RequestReviewFlow([&](ReviewError code, std::optional<IReviewService::ReviewInfo> info) {
        run.requested = code;
        if (code == ReviewError::NoError && info)
            review.LaunchReviewFlow(*info, [&](ReviewError c) { run.launched = c; });
    });
    app.RunSeconds(3);
    return run;
}

TEST(ReviewTest, AnswersSuccessOrTheConfiguredErrorAfterItsLatency) {
    Engine::Application app;
    auto presenter = std::make_shared<HeadlessReviewPresenter>();
    SdkSettings::Review settings;
    settings.latencySeconds = 0.5;
    LocalReviewService review(settings, presenter);

    bool answered = false;
    review.RequestReviewFlow([&](ReviewError, auto) { answered = true; });
    // Half a second at 60 frames a second is 30 frames: after 29 there is no answer yet, and the
    // next frame brings it.
    app.RunFrames(29);
    EXPECT_FALSE(answered);
    app.RunFrame();
    EXPECT_TRUE(answered);

    auto ok = RunReview(app, review);
    EXPECT_EQ(ok.requested, ReviewError::NoError);
    EXPECT_EQ(ok.launched, ReviewError::NoError);
    // Two requests have been made by now but only one launch, so a request alone presents nothing.
    EXPECT_EQ(presenter->presented(), 1);

    // The settings name the error as text, which comes back as the matching code. A change on the
    // live service applies to the next request.
    review.settings().requestError = "SERVICE_UNAVAILABLE";
    auto refused = RunReview(app, review);
    EXPECT_EQ(refused.requested, ReviewError::ServiceUnavailable);
    EXPECT_FALSE(refused.launched);

    // Lets the request succeed again; otherwise the launch, and the error set for it, would never
    // be reached.
    review.settings().requestError = "NO_ERROR";
    review.settings().launchError = "STORE_NOT_FOUND";
    auto failedLaunch = RunReview(app, review);
    EXPECT_EQ(failedLaunch.launched, ReviewError::StoreNotFound);
    EXPECT_EQ(presenter->presented(), 1) << "a failed launch shows no panel";
    EXPECT_STREQ(IReviewService::ErrorName(ReviewError::StoreNotFound), "STORE_NOT_FOUND");
}

TEST(ReviewTest, ATicketServesOneLaunch) {
    Engine::Application app;
    LocalReviewService review({}, std::make_shared<HeadlessReviewPresenter>());
    std::optional<IReviewService::ReviewInfo> ticket;
    review.RequestReviewFlow([&](ReviewError, auto info) { ticket = info; });
    app.RunSeconds(1);
    ASSERT_TRUE(ticket);
    std::vector<ReviewError> answers;
    review.LaunchReviewFlow(*ticket, [&](ReviewError c) { answers.push_back(c); });
    app.RunSeconds(1);
    // The ticket was spent by the launch above, which has already been answered. Using it again
    // still gets an answer, InvalidRequest, instead of silence.
    review.LaunchReviewFlow(*ticket, [&](ReviewError c) { answers.push_back(c); });
    app.RunSeconds(1);
    EXPECT_EQ(answers, (std::vector<ReviewError>{ReviewError::NoError, ReviewError::InvalidRequest}));
}

TEST(PlatformServicesTest, CheckAnswersOnAWorkerThread) {
    struct Case {
        const char* status;
        IPlatformServices::DependencyStatus expected;
    };
    // A status text that matches no known name counts as UnavailableOther, not as available.
    for (const auto& c :
         {Case{"AVAILABLE", IPlatformServices::DependencyStatus::Available},
          Case{"UNAVAILABLE_UPDATE_REQUIRED", IPlatformServices::DependencyStatus::UnavailableUpdateRequired},
          Case{"nonsense", IPlatformServices::DependencyStatus::UnavailableOther}}) {
        SCOPED_TRACE(c.status);
        SdkSettings::PlatformServices settings;
        settings.status = c.status;
        settings.latencySeconds = 0.02;
        LocalPlatformServices services(settings);
        // Written by the worker and read here, hence atomic. -1 stands for "no answer yet".
        std::atomic<int> status{-1};
        std::atomic<bool> onMain{true};
        const auto main = std::this_thread::get_id();
        services.CheckAndFixDependencies([&](IPlatformServices::DependencyStatus s) {
            // Stored before the status, so once the loop below sees a status, this value is final
            // too. It starts as true, so the check for false also proves that the callback ran.
            onMain = std::this_thread::get_id() == main;
            status = int(s);
        });
        // Waits for at least two seconds before giving up, well above the latency of 20
        // milliseconds, and stops as soon as the answer is in.
        for (int i = 0; i < 2000 && status < 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(status.load(), int(c.expected));
        EXPECT_FALSE(onMain.load());
    }
}

TEST(PlatformServicesTest, ACheckThatCannotStartThrows) {
    SdkSettings::PlatformServices settings;
    settings.startError = "services core missing";
    LocalPlatformServices services(settings);
    bool called = false;
    // The failure is thrown to the caller directly, and the callback is then not used to report it
    // as well.
    EXPECT_THROW(services.CheckAndFixDependencies([&](auto) { called = true; }), std::runtime_error);
    EXPECT_FALSE(called);
}

}  // namespace

// The API through Api::Handle, over a real SQLite store and a fake verifier: the rules a run
// must pass before and after verification, the limits, moderation, CORS and the rate limit.
#include "server/api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server_test_support.h"

namespace {

using Json = nlohmann::json;

constexpr char kToken[] = "0123456789abcdef0123";
constexpr char kOrigin[] = "https://moravin.example";

class ApiTest : public testing::Test {
 protected:
  ApiTest() { store_.Migrate(now_); }

  static ServerConfig TestConfig() {
    ServerConfig config;
    config.operatorToken = kToken;
    config.pageOrigin = kOrigin;
    config.webBuildUrl = "https://moravin.example/play/</script>";
    return config;
  }

  HttpResponse Call(const std::string& method, const std::string& path,
                    std::map<std::string, std::string> query = {}, std::string body = "",
                    std::map<std::string, std::string> headers = {}) {
    HttpRequest request{method,          path,       std::move(query), std::move(headers),
                        std::move(body), "192.0.2.1"};
    return api_.Handle(request);
  }

  uint32_t StartGame() {
    const HttpResponse response = Call("POST", "/api/v1/games");
    EXPECT_EQ(response.status, 201);
    return Json::parse(response.body)["seed"].get<uint32_t>();
  }

  HttpResponse Submit(const Blob& replay, const std::string& name = "ann") {
    return Call("POST", "/api/v1/runs", {{"name", name}},
                std::string(replay.begin(), replay.end()));
  }

  static std::string ErrorOf(const HttpResponse& response) {
    return Json::parse(response.body).value("error", "");
  }

  TestDatabase database_{"sqlite"};
  DatabasePool pool_{database_.Location(), 4};
  Store store_{pool_};
  FakeVerifier verifier_;
  RateLimiter limiter_{100'000, 100'000};
  Metrics metrics_;
  ServerConfig config_ = TestConfig();
  int64_t now_ = 1'773'619'200'000;
  uint32_t nextSeed_ = 500;
  Api api_{config_, "1.0.0",
           Api::Services{store_, verifier_, limiter_, metrics_, [this] { return now_; },
                         [this] { return nextSeed_++; }}};
};

TEST_F(ApiTest, AVerifiedRunRanksWithTheScoreItsReplayReached) {
  const uint32_t seed = StartGame();
  now_ += 60'000;
  const HttpResponse response = Submit(FakeReplay(seed, "1.0.0", 3000, 4200), " ぴぴる ");
  ASSERT_EQ(response.status, 201) << response.body;
  const Json run = Json::parse(response.body);
  EXPECT_EQ(run["name"], "ぴぴる");
  EXPECT_EQ(run["score"], 4200);
  EXPECT_EQ(run["places"], Json({{"all", 1}, {"week", 1}, {"day", 1}}));
  // Sent again (an answer lost on the way): the same run, not a second one.
  const HttpResponse again = Submit(FakeReplay(seed, "1.0.0", 3000, 4200), "ぴぴる");
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(Json::parse(again.body)["run"], run["run"]);
  EXPECT_EQ(verifier_.verified, 1);

  const Json ranking =
      Json::parse(Call("GET", "/api/v1/ranking", {{"period", "week"}, {"name", "ぴぴる"}}).body);
  EXPECT_EQ(ranking["top"].size(), 1u);
  EXPECT_EQ(ranking["own"]["place"], 1);
  EXPECT_EQ(ranking["since"], now_ - 60'000);
  const HttpResponse replay =
      Call("GET", "/api/v1/runs/" + std::to_string(run["run"].get<int>()) + "/replay");
  EXPECT_EQ(replay.status, 200);
  EXPECT_EQ(replay.body, "500 1.0.0 3000 4200");
}

TEST_F(ApiTest, ForgedRunsAreRefusedWithTheirReason) {
  const uint32_t seed = StartGame();
  now_ += 60'000;  // 3,000 play frames fit in a minute
  const struct {
    Blob replay;
    int status;
    std::string error;
  } cases[] = {
      {FakeReplay(9, "1.0.0", 100, 5), 422, "seed 9 was never issued by this server"},
      {FakeReplay(seed, "0.9.0", 100, 5), 422,
       "a run of version 0.9.0: this server ranks runs of version 1.0.0"},
      {FakeReplay(seed, "1.0.0", 3001, 5), 422,
       "3001 play frames take 60.02 s, but seed 500 was issued 60.00 s ago"},
      {FakeReplay(seed, "1.0.0", 1'000'000'000, 5), 422, "1000000000 play frames: at most 500000"},
      {Blob{'M', 'O'}, 422, "replay: not a replay file"},
      {Blob((1 << 20) + 1, 'x'), 413, "a body of 1048577 bytes: at most 1048576"},
  };
  for (const auto& c : cases) {
    const HttpResponse response = Submit(c.replay);
    EXPECT_EQ(response.status, c.status) << c.error;
    EXPECT_EQ(ErrorOf(response), c.error);
  }
  EXPECT_EQ(verifier_.verified, 0) << "refused before any replay is played";

  verifier_.rejection = "the score differs: it claims 5, the replay reaches 3";
  EXPECT_EQ(ErrorOf(Submit(FakeReplay(seed, "1.0.0", 100, 5))),
            "replay: the score differs: it claims 5, the replay reaches 3");
  verifier_.rejection.clear();
  ASSERT_EQ(Submit(FakeReplay(seed, "1.0.0", 100, 5)).status, 201);
  const HttpResponse reused = Submit(FakeReplay(seed, "1.0.0", 200, 9));
  EXPECT_EQ(reused.status, 409);
  EXPECT_EQ(ErrorOf(reused), "seed 500 was already used by run 1");
  EXPECT_EQ(ErrorOf(Submit(FakeReplay(StartGame(), "1.0.0", 1, 1), "a\xE2\x80\xAE")),
            "name: a name with a bidirectional control character (U+202E)");

  now_ += 25 * 3'600'000;
  EXPECT_EQ(ErrorOf(Submit(FakeReplay(501, "1.0.0", 1, 1))),
            "seed 501 has expired: it was issued 90000.00 s ago");
}

TEST_F(ApiTest, AFullQueueAnswers503WithRetryAfterAndAcceptedRunsProveTheirAddress) {
  const uint32_t seed = StartGame();
  now_ += 60'000;
  verifier_.busy = true;
  const HttpResponse response = Submit(FakeReplay(seed, "1.0.0", 100, 5));
  EXPECT_EQ(response.status, 503);
  EXPECT_EQ(response.headers.front(), std::make_pair(std::string("Retry-After"), std::string("7")));
  EXPECT_NE(metrics_.Render().find("moravin_verification_busy_total 1\n"), std::string::npos);
  EXPECT_FALSE(verifier_.lastProven);

  // An accepted run makes its address proven for a day: its runs take the queue's first lane.
  verifier_.busy = false;
  EXPECT_EQ(Submit(FakeReplay(seed, "1.0.0", 100, 5)).status, 201);
  const uint32_t next = StartGame();
  now_ += 60'000;
  EXPECT_EQ(Submit(FakeReplay(next, "1.0.0", 100, 5)).status, 201);
  EXPECT_TRUE(verifier_.lastProven);
  now_ += ProvenAddresses::kForMs;
  const uint32_t later = StartGame();
  now_ += 60'000;
  Submit(FakeReplay(later, "1.0.0", 100, 5));
  EXPECT_FALSE(verifier_.lastProven) << "a day later";
}

// The tables are served again for a second; a change through this server shows at once, one
// through another server sharing the database (here: straight into the store) after the second.
TEST_F(ApiTest, TheRankingOfTheLastSecondIsServedAgainUntilAChange) {
  const auto topSize = [&](std::map<std::string, std::string> query = {}) {
    return Json::parse(Call("GET", "/api/v1/ranking", std::move(query)).body)["top"].size();
  };
  const uint32_t seed = StartGame();
  now_ += 60'000;
  EXPECT_EQ(topSize(), 0u);
  ASSERT_EQ(Submit(FakeReplay(seed, "1.0.0", 100, 5), "ann").status, 201);
  EXPECT_EQ(topSize(), 1u);

  const uint32_t elsewhere = *store_.IssueSeed(now_ - 60'000, [] { return 9'000u; });
  int64_t id = 0;
  ASSERT_EQ(store_.Accept({elsewhere, {0, "bob", 7, 1, 1, 100, "1.0.0", 0}, {1}}, now_, id),
            AcceptOutcome::Accepted);
  const std::string cached = Call("GET", "/api/v1/ranking").body;
  EXPECT_EQ(Json::parse(cached)["top"].size(), 1u);
  EXPECT_EQ(topSize({{"name", "bob"}}), 2u) << "a player's own place is never from the cache";
  now_ += RankingCache::kLifetimeMs - 1;
  EXPECT_EQ(Call("GET", "/api/v1/ranking").body, cached);
  now_ += 1;
  EXPECT_EQ(topSize(), 2u);

  EXPECT_EQ(Call("POST", "/api/v1/moderation/names", {}, R"({"name": "bob", "hidden": true})",
                 {{"authorization", std::string("Bearer ") + kToken}})
                .status,
            200);
  EXPECT_EQ(topSize(), 1u);
}

TEST_F(ApiTest, ModerationTakesTheOperatorsToken) {
  const uint32_t seed = StartGame();
  now_ += 60'000;
  ASSERT_EQ(Submit(FakeReplay(seed, "1.0.0", 100, 5), "troll").status, 201);
  const std::string hideRun = R"({"run": 1, "hidden": true})";
  EXPECT_EQ(Call("POST", "/api/v1/moderation/runs", {}, hideRun).status, 401);
  EXPECT_EQ(Call("POST", "/api/v1/moderation/runs", {}, hideRun,
                 {{"authorization", "Bearer 0123456789abcdef0124"}})
                .status,
            401);
  const std::map<std::string, std::string> operatorAuth = {
      {"authorization", std::string("Bearer ") + kToken}};
  EXPECT_EQ(Call("POST", "/api/v1/moderation/runs", {}, "{", operatorAuth).status, 400);
  EXPECT_EQ(Call("POST", "/api/v1/moderation/names", {}, R"({"name": " troll ", "hidden": true})",
                 operatorAuth)
                .body,
            "{\"hidden\":true,\"name\":\"troll\"}\n");
  EXPECT_EQ(Json::parse(Call("GET", "/api/v1/ranking").body)["top"].size(), 0u);
  EXPECT_EQ(Call("GET", "/api/v1/runs/1/replay").status, 404);
  EXPECT_EQ(
      Call("POST", "/api/v1/moderation/runs", {}, R"({"run": 99, "hidden": true})", operatorAuth)
          .status,
      404);

  config_.operatorToken.clear();
  Api noToken(config_, "1.0.0",
              {store_, verifier_, limiter_, metrics_, [this] { return now_; }, [] { return 1u; }});
  EXPECT_EQ(
      noToken.Handle({"POST", "/api/v1/moderation/runs", {}, operatorAuth, hideRun, "x"}).status,
      403);
}

TEST_F(ApiTest, OnlyThePagesOriginMayCallFromABrowser) {
  const auto allowOrigin = [](const HttpResponse& response) {
    for (const auto& [name, value] : response.headers)
      if (name == "Access-Control-Allow-Origin") return value;
    return std::string();
  };
  EXPECT_EQ(allowOrigin(Call("GET", "/api/v1/ranking", {}, "", {{"origin", kOrigin}})), kOrigin);
  EXPECT_EQ(
      allowOrigin(Call("GET", "/api/v1/ranking", {}, "", {{"origin", "https://evil.example"}})),
      "");
  const HttpResponse preflight = Call("OPTIONS", "/api/v1/runs", {}, "", {{"origin", kOrigin}});
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(allowOrigin(preflight), kOrigin);
  EXPECT_EQ(allowOrigin(Call("OPTIONS", "/api/v1/moderation/runs", {}, "", {{"origin", kOrigin}})),
            "");
}

TEST_F(ApiTest, AnAddressOverItsAllowanceIsRefused) {
  RateLimiter strict(600, 10);  // a burst of one submission
  Api api(config_, "1.0.0",
          {store_, verifier_, strict, metrics_, [this] { return now_; }, [] { return 1u; }});
  const HttpRequest start{"POST", "/api/v1/games", {}, {}, "", "192.0.2.7"};
  EXPECT_EQ(api.Handle(start).status, 201);
  const HttpResponse refused = api.Handle(start);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.headers.front().first, "Retry-After");
  // Behind a trusted proxy, the address it saw is the one limited.
  config_.trustedProxy = "127.0.0.1";
  Api proxied(config_, "1.0.0",
              {store_, verifier_, strict, metrics_, [this] { return now_; }, [] { return 2u; }});
  HttpRequest viaProxy{"POST", "/api/v1/games", {}, {{"x-forwarded-for", "1.2.3.4, 192.0.2.7"}},
                       "",     "127.0.0.1"};
  EXPECT_EQ(proxied.Handle(viaProxy).status, 429);
  viaProxy.headers["x-forwarded-for"] = "192.0.2.7, 192.0.2.8";
  EXPECT_EQ(proxied.Handle(viaProxy).status, 201);
}

TEST_F(ApiTest, PageHealthAndMetrics) {
  const HttpResponse page = Call("GET", "/");
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_NE(page.body.find(R"("https://moravin.example/play/\u003c/script>")"), std::string::npos);
  EXPECT_EQ(Call("GET", "/healthz").status, 200);
  EXPECT_EQ(Call("GET", "/api/v1/nothing").status, 404);
  EXPECT_EQ(Call("GET", "/api/v1/ranking", {{"period", "year"}}).status, 400);
  EXPECT_EQ(Call("GET", "/api/v1/ranking", {{"limit", "101"}}).status, 400);
  const std::string metrics = metrics_.Render();
  EXPECT_NE(metrics.find("moravin_requests_total{route=\"/healthz\",status=\"200\"} 1\n"),
            std::string::npos);
  EXPECT_NE(metrics.find("moravin_request_seconds_count{route=\"/api/v1/ranking\"} 2\n"),
            std::string::npos);
}

}  // namespace

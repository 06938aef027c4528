/*
 * Answers game-service calls from scripts instead of a real service. Reports are logged when the
 * call comes in, while their callbacks wait in the answer queue until enough polls have passed.
 * Sign-in, achievement reports and scores each take from their own script; loading achievements
 * and stats bypasses the scripts and hands over the fields as they stand at that poll.
 */
#include "backend/headless/ScriptedGameService.h"

namespace backend {

void ScriptedGameService::Authenticate(GameService::Answer answer) {
  ++signIns;
  const ScriptedAnswer a = signIn.Take();
  if (a.kind == ScriptedAnswer::Kind::Never) return;
  const bool success = a.kind == ScriptedAnswer::Kind::Succeed;
  answers.Push(
      [this, success, answer] {
        // Set before the callback, so IsAuthenticated already agrees inside it; a failed attempt
        // also ends an earlier sign-in.
        authenticated = success;
        if (answer) answer(success);
      },
      a.frames);
}

void ScriptedGameService::Answer(AnswerScript& script, GameService::Answer answer) {
  // Taken even when there is no callback, so later answers stay matched to their requests.
  const ScriptedAnswer a = script.Take();
  if (a.kind == ScriptedAnswer::Kind::Never || !answer) return;
  const bool success = a.kind == ScriptedAnswer::Kind::Succeed;
  answers.Push([answer, success] { answer(success); }, a.frames);
}

void ScriptedGameService::ReportProgress(const std::string& id, double percent, GameService::Answer answer) {
  progress.push_back({id, percent});
  Answer(report, std::move(answer));
}

void ScriptedGameService::IncrementAchievement(const std::string& id, int steps, GameService::Answer answer) {
  progress.push_back({id, static_cast<double>(steps)});
  Answer(report, std::move(answer));
}

void ScriptedGameService::ReportScore(int64_t value, const std::string& id, GameService::Answer answer) {
  scores.push_back({id, value});
  Answer(score, std::move(answer));
}

void ScriptedGameService::LoadAchievements(std::function<void(const std::vector<platform::AchievementState>&)> answer) {
  answers.Push([this, answer] { if (answer) answer(achievements); });
}

void ScriptedGameService::GetPlayerStats(std::function<void(int, const platform::PlayerStats&)> answer) {
  answers.Push([this, answer] { if (answer) answer(statsStatus, stats); });
}

}  // namespace backend

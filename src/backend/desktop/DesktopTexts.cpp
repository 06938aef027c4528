#include "backend/desktop/DesktopTexts.h"

namespace backend {
namespace {

constexpr DesktopTexts English{
    "Test Store",
    "Buy",
    "Cancel",
    "Decline",
    "{0} Rubies",
    "Test purchase: no payment is taken.",
    "The payment was declined. Nothing was charged.",
    "OK",
    "TEST VIDEO",
    "Watch to the end to earn the reward.",
    "Achievements",
    "Leaderboards",
    "{0} of {1} unlocked",
    "Unlocked",
    "No score yet",
    "Rank",
    "Player",
    "Score",
};

constexpr DesktopTexts Korean{
    "테스트 스토어",
    "구매",
    "취소",
    "거절",
    "루비 {0}개",
    "테스트 구매: 결제되지 않습니다.",
    "결제가 거절되었습니다. 청구된 금액은 없습니다.",
    "확인",
    "테스트 동영상",
    "끝까지 보시면 보상을 받습니다.",
    "업적",
    "리더보드",
    "{1}개 중 {0}개 달성",
    "달성",
    "아직 기록이 없습니다",
    "순위",
    "플레이어",
    "점수",
};

}  // namespace

const DesktopTexts& DesktopTexts::For(platform::SystemLanguage language) {
  return language == platform::SystemLanguage::Korean ? Korean : English;
}

}  // namespace backend

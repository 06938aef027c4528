#include "data/StringsKO.h"

#include <string>

#include "data/StringTable.h"

namespace {

// The division is whole, so MonsterCount has to be a multiple of 5: with 53, ten families would
// fill 50 names and leave the last three empty. A family list that is too long fails to compile,
// but one that is too short leaves null pointers, from which Build() must not make a std::string.
constexpr int FamilyCount = StringTable::MonsterCount / 5;

// Each family gives five monsters: the name with 1 to 4, then its boss.
constexpr const char* MonsterFamilies[FamilyCount] = {
    "거대 멧돼지",      "야생 꽃게",
    "괴물 파리",        "거대 보물 상자",
    "다섯 눈 외계인",   "날개 돼지",
    "거대 지렁이",      "왕눈이",
    "방패 해골 병사",   "못생긴 좀비",
    "고대 눈사람",      "타락한 늑대인간",
    "쌍수 해골 전사",   "큰머리 누더기",
    "괴물 뱀 전사",     "우주 몬스터",
    "괴물 날개 요정",   "네 손 집게벌레",
    "뿔 달린 문지기",   "거미 다리 전사",
    "채찍 꼬리 드래곤", "괴물 박쥐",
    "파괴자",           "불쌍한 주술사",
    "불꽃 머리 전사",   "우주 켄타우로스",
    "거대 해골 전사",   "하피 공주",
    "강철 켄타우로스",  "메두사 드래곤",
};

// The position is the index and the line breaks mean nothing: "꼬마 유령" is 0 and "고무 오리" is 6. An
// entry inserted in the middle shifts the names after it to other indexes, and a list shorter than
// MagicCount compiles with null pointers at its end.
constexpr const char* MagicNames[StringTable::MagicCount] = {
    "꼬마 유령", "나무 의자", "종이컵", "옥수수", "두루마리 휴지", "점보 지우개",
    "고무 오리", "양말", "바나나", "칫솔", "머그컵", "연필", "깡통", "슬리퍼",
    "알람 시계", "전구", "병아리", "금붕어", "달팽이", "개구리", "당근",
    "수박", "도넛", "햄버거", "피자 조각", "컵케이크", "아이스크림콘", "핫도그",
    "테니스공", "축구공", "볼링공", "곰 인형", "종이비행기", "우산",
    "헤어드라이어", "주전자", "운동화", "책가방", "낡은 TV", "휴대폰",
    "게임 패드", "선풍기", "돼지 저금통", "소화기", "라바콘",
    "우체통", "장난감 로봇", "복어", "펭귄", "햄스터", "강아지", "아기 고양이", "토끼",
    "고슴도치", "문어", "오징어", "불가사리", "거북이", "앵무새", "부엉이", "원숭이", "판다",
    "코알라", "양", "젖소", "조랑말", "낙타", "캥거루", "악어", "하마", "기린",
    "코끼리", "북극곰", "사자", "호랑이", "상어", "고래", "허수아비", "광대", "해적",
    "닌자", "카우보이", "요리사", "집배원", "경찰관", "할머니", "할아버지", "아기",
    "선생님", "우주비행사", "기사", "여왕", "임금님", "로봇 청소기", "세탁기",
    "냉장고", "피아노", "드럼 세트", "기타", "트럼펫", "자전거", "스쿠터",
    "쇼핑 카트", "욕조", "변기", "로켓", "열기구", "프라이팬",
    "니코니코~짱", "ㅋㅋ2",
};

StringTable Build() {
  StringTable t;
  t.Caution = "주의 사항";
  t.CautionDesc =
      "게임 플레이 중 전원이 꺼지면 저장 데이터가 손실될 수 있습니다. "
      "게임을 삭제하면 저장된 모든 데이터도 함께 삭제됩니다.";
  t.GameTitle = "Orvalith";
  t.SubTitle = "Tamberlyn";
  t.GamePlay = "게임 시작";
  t.Shop = "상점";
  t.Rank = "랭킹";
  t.Options = "옵션";
  t.RateReview = "평가&\n리뷰";
  t.RateAndReview = "평가&리뷰";
  t.GameQuit = "게임 종료";
  t.TapToPlay = "탭 또는 멀티 터치로 플레이하세요.";
  t.QuitTitle = "게임 종료";
  t.QuitDesc = "정말 게임을 종료하시겠습니까?";
  t.Ok = "확인";
  t.Cancel = "취소";
  t.Upgrade = "업그레이드";
  t.Retry = "다시 하기";
  t.NoticeTitle = "알림";
  t.UpgradePowerStone = "먼저 업그레이드 창에서\n파워 스톤을 업그레이드하세요.";
  t.CreateHero = "먼저 영웅 창에서\n영웅을 생성하세요.";
  t.NotEnoughPowerStone = "파워 스톤 아이템이 먼저 필요합니다.";
  t.NotEnoughHeroStone = "영웅 스톤 아이템이 먼저 필요합니다.";
  t.NotEnoughRuby = "루비가 부족합니다.";
  t.WinTitle = "몬스터 사냥 성공";
  // Written without a particle after the name, which would depend on its last syllable.
  t.WinDesc = "{0} 처치 완료.";
  t.GetGold = "골드 보너스";
  t.GetItem = "획득 아이템";
  t.NoneItem = "획득한 아이템이 없습니다.";
  t.LoseTitle = "몬스터 사냥 실패";
  t.LoseDesc = "{0} 사냥에 실패했습니다.\n마법을 업그레이드하고 다시 도전하세요.";
  t.AdsDesc =
      "하루 최대 25회까지\n시청할 수 있습니다.\n모바일 데이터 사용에 주의하세요.\n"
      "Wi-Fi 연결을 권장합니다.";
  t.TimeLimit = "제한 시간";
  t.MonsterStage = "몬스터 스테이지 {0}";
  t.UpgradesTitle = "업그레이드";
  t.AchievementsTitle = "업적";
  t.ItemInventory = "아이템 보관함";
  t.MagicsTitle = "마법 도감";
  t.HeroesTitle = "영웅";
  t.MonstersTitle = "몬스터 도감";
  t.RubyShopButton = "루비\n상점";
  t.ItemShopButton = "아이템\n상점";
  t.Buy = "구매";
  t.BuyRuby = "루비 {0}개 구매";
  t.SuperAutoFire = "슈퍼 자동 발사 {0}개";
  t.ArousalCrystal = "각성 크리스탈 {0}개";
  t.UseRuby = "루비 {0}개 사용";
  // The argument is the leading digits: 5 reads 500억 (50 billion), 3 reads 3000억.
  t.MoneyUnit1 = "{0}00억";
  t.MoneyUnit2 = "{0}000억";
  t.Level = "(현재 레벨: {0})";
  t.Stage = "(현재 스테이지: {0})";
  t.Gold = "골드: {0:N0}";
  t.CrystalArousal = "각성 크리스탈 +10 획득";
  t.AutoFireItem = "슈퍼 자동 발사 +1 획득";
  t.NotEnoughGold = "골드가 부족합니다.";
  t.NotMagicCritical = "마법 크리티컬을 먼저 업그레이드하세요.";
  t.NotHero = "영웅을 먼저 생성하세요.";
  t.ButtonUpgrade = "업그레이드";
  t.ButtonShowAds = "광고 보기";
  t.ButtonCompleted = "완료";
  t.ButtonItemShop = "아이템 상점";
  t.GooglePlay = "Google Play\n업적";
  t.GameCenter = "Game Center\n업적";
  t.MonsterHunting = "몬스터 사냥";
  t.HeroCreating = "영웅 생성";
  t.LevelLabel = "레벨";
  t.StageLabel = "스테이지";
  t.HeroLabel = "영웅";
  t.CurrentProgress = "({0}: {1}/{2}, 전체 진행도: {3}%)";
  t.Progress = "미션 진행 중";
  t.Complete = "미션 완료";
  t.Mission = "미션: 레벨 {0} 달성\n보상: {1} +{2:N0}";
  t.MonsterMission = "미션: 몬스터 {0}마리 사냥\n보상: {1} +{2:N0}";
  t.HeroMission = "미션: 영웅 생성\n보상: {0} +{1:N0}";
  t.GoldReward = "골드";
  t.PowerStoneReward = "파워 스톤";
  t.HeroStoneReward = "영웅 스톤";
  t.ArousalCrystalReward = "각성 크리스탈";
  t.AutoFireReward = "슈퍼 자동 발사";
  t.GetRewarded = "보상 받기";
  t.Completed = "완료";
  t.MagicTitle = "마법\n레벨 {0}";
  t.MonsterTitle = "몬스터\n스테이지 {0}";
  t.ButtonCreate = "생성";

  // Saving notices: every one that says saving stopped begins the same way.
  t.SaveFailedReadOnly = "진행 상황을 저장할 수 없습니다: 저장 폴더가 읽기 전용입니다.\n게임은 계속되며, 가능해지면 다시 저장합니다.";
  t.SaveFailedDiskFull = "진행 상황을 저장할 수 없습니다: 디스크 공간이 부족합니다.\n공간을 확보하면 게임이 저절로 다시 저장합니다.";
  t.SaveFailedError = "진행 상황을 저장할 수 없습니다: {0}.\n게임은 계속되며, 가능해지면 다시 저장합니다.";
  t.SaveFailedUnreadable =
      "진행 상황을 저장할 수 없습니다: 저장된 게임을 읽을 수 없습니다 ({0}).\n"
      "이번 플레이는 저장되지 않으며, 파일은 그대로 유지됩니다.";
  t.SecondCopy = "진행 상황을 저장할 수 없습니다: Orvalith가 이미 실행 중입니다.\n이 창에서는 저장하지 않고 플레이합니다.";
  t.SaveRestored = "저장된 게임이 손상되었습니다.\n마지막으로 정상 저장된 사본을 복원했습니다.";
  t.ExportSave = "내보내기";
  t.ImportSave = "가져오기";
  t.ExportCopied = "저장된 게임을 클립보드에 복사했습니다.";
  t.ExportNoClipboard = "여기서는 클립보드를 사용할 수 없습니다.";
  t.ExportWritten = "다음 파일에도 저장했습니다:\n{0}";
  t.ExportNotWritten = "파일로 저장하지 못했습니다: {0}";
  t.ExportFailed = "저장된 게임을 내보낼 수 없습니다:\n다시 읽을 수 없는 데이터입니다.";
  t.ImportConfirm = "지금 게임을 이 저장된 게임으로 바꿀까요?\n스테이지 {0}, 골드 {1:N0}";
  t.ImportEmpty = "클립보드에 텍스트가 없습니다.\n먼저 내보낸 저장 게임을 복사하세요.";
  t.ImportNotSave = "이 텍스트는 Orvalith 저장 게임이 아닙니다.";
  t.ImportCutShort = "저장 게임 텍스트가 완전하지 않습니다.\n텍스트 전체를 복사해서 다시 시도하세요.";
  t.ImportChanged = "저장 게임 텍스트가 바뀌었거나 손상되었습니다.\n다시 복사해서 시도하세요.";
  t.ImportBadRecord = "이 텍스트의 저장 게임을 읽을 수 없습니다.";
  t.ImportNotSaving = "지금은 진행 상황을 저장할 수 없어 가져오지 않았습니다.";
  t.ImportDone = "저장된 게임을 가져왔습니다.\n지금 Orvalith를 닫습니다. 다시 시작해서 플레이하세요.";
  // 저장된 게임을 잃었거나 저장할 곳이 없을 때의 알림, 저장 게임보다 훨씬 긴 텍스트의 가져오기 거절.
  t.SaveLost =
      "저장된 게임이 손상되었고, 정상 사본이 남아 있지 않습니다.\n"
      "게임을 처음부터 시작합니다. 손상된 파일은 다음 위치에 보관됩니다:\n{0}";
  t.SaveFailedNoFolder =
      "진행 상황을 저장할 수 없습니다: 저장할 폴더가 없습니다 ({0}).\n"
      "게임은 저장하지 않고 계속됩니다.";
  t.ImportTooLong = "이 텍스트는 Orvalith 저장 게임이라기에는 너무 깁니다.";
  // 토스트: 따로 화면이 없는 결과.
  t.ToastVideoReward = "시청해 주셔서 감사합니다! 각성 크리스탈 +{0}";
  t.ToastRubiesCredited = "구매 완료: 루비 +{0}";
  t.ToastHeroNeedsItems = "이 영웅을 생성하려면 재료를 모두 모으세요.";
  t.ToastHeroNeedsCrystals = "이 영웅을 구매할 각성 크리스탈이 부족합니다.";
  t.ToastRateReview = "감사합니다! 평가할 수 있도록 스토어 페이지를 엽니다.";

  // The more-games popup.
  t.MoreGamesTitle = "더 많은 게임";

  const char* upgrades[StringTable::UpgradeCount][2] = {
      {"마법 업그레이드", "새로운 마법을 획득합니다.\n골드 획득량:\n{0:N0}"},
      {"마법 파워", "더 강력한 마법을 발사합니다.\n파워 +{0}% 증가.\n(영웅 제외)"},
      {"마법 크리티컬", "10% 확률로 {0}% 더\n강력한 마법을 발사합니다.\n(영웅 제외)"},
      {"파워 스톤",
       "파워 스톤 지속 시간이\n1초 증가합니다. {0}초 동안 마법 위력이\n1.5배 증가합니다.\n(영웅 제외)"},
      {"마법 자동 발사", "마법 자동 발사 속도가 20% 증가합니다."},
      {"마법사 각성",
       "{0}회 터치할 때마다\n각성 모드가 발동합니다.\n"
       "각성: {1}초 동안 100% 확률로 크리티컬 발동.\n(영웅 제외)"},
      {"마법사 각성 업그레이드", "각성 지속 시간이 1초 증가합니다.\n({0}초)"},
      {"영웅 파워", "영웅의 파워가 {0}% 증가합니다."},
      {"영웅 자동 발사", "영웅 자동 발사 속도가 20% 증가합니다."},
      {"영웅 스톤", "영웅 스톤 지속 시간이\n1초 증가합니다.\n{0}초 동안 자동으로 연속 발사합니다."},
      {"각성 크리스탈",
       "각성 크리스탈로\n슈퍼 파워 스톤, 우주 몬스터 공격,\n슈퍼 자동 발사를\n발동할 수 있습니다."},
      {"몬스터 업그레이드", "몬스터를 업그레이드하여\n더 많은 골드를 획득하세요."},
  };
  for (int row = 0; row < StringTable::UpgradeCount; ++row) {
    t.Upgrades[row][0] = upgrades[row][0];
    t.Upgrades[row][1] = upgrades[row][1];
  }

  for (int i = 0; i < StringTable::MagicCount; ++i) t.MagicNames[i] = MagicNames[i];

  // The names live as long as the table, which is never destroyed before exit.
  static std::string monsters[StringTable::MonsterCount];
  for (int family = 0; family < FamilyCount; ++family) {
    const std::string name = MonsterFamilies[family];
    for (int n = 0; n < 4; ++n) monsters[family * 5 + n] = name + std::to_string(n + 1);
    // The first family's boss goes without "거대", as in English.
    monsters[family * 5 + 4] = family == 0 ? std::string("보스 멧돼지") : "보스 " + name;
  }
  for (int i = 0; i < StringTable::MonsterCount; ++i) t.MonsterNames[i] = monsters[i].c_str();

  const char* heroes[StringTable::HeroCount] = {
      "봄버맨", "파이어맨", "아이언 실드", "골리앗", "아이스맨",
      "썬더맨", "슈퍼걸",   "액스맨",      "워터맨", "보우맨",
  };
  for (int i = 0; i < StringTable::HeroCount; ++i) t.HeroNames[i] = heroes[i];

  const char* items[StringTable::ItemCount] = {
      "골드 주머니", "파워 스톤",   "영웅 스톤", "금속",     "크리스탈",
      "설계도",      "라이프 스톤", "비부르늄",    "앙다만티움", "안티메탈",
  };
  for (int i = 0; i < StringTable::ItemCount; ++i) t.ItemNames[i] = items[i];
  return t;
}

}  // namespace

// The language guarantees that a local static is initialised once, even when several threads make
// the first call together; the others wait until Build() has finished.
const StringTable& StringsKO::Table() {
  static const StringTable table = Build();
  return table;
}

#pragma once

/// Every text key, in table order. X(key) is expanded once per key, so the tables, the chosen
/// language's copy and the tests all walk the same list. The keys after ButtonCreate are the
/// saving notices and the export and import texts of the options popup; the keys from
/// ToastVideoReward on are the short messages of outcomes without a screen of their own.
/// saving notices and the export and import texts of the options popup, then the title of the
/// more-games popup.
#define ORVALITH_STRING_KEYS(X) \
  X(Caution) X(CautionDesc) X(GameTitle) X(SubTitle) X(GamePlay) X(Shop) X(Rank) X(Options) \
  X(RateReview) X(RateAndReview) X(GameQuit) X(TapToPlay) X(QuitTitle) X(QuitDesc) X(Ok) \
  X(Cancel) X(Upgrade) X(Retry) X(NoticeTitle) X(UpgradePowerStone) X(CreateHero) \
  X(NotEnoughPowerStone) X(NotEnoughHeroStone) X(NotEnoughRuby) X(WinTitle) X(WinDesc) X(GetGold) \
  X(GetItem) X(NoneItem) X(LoseTitle) X(LoseDesc) X(AdsDesc) X(TimeLimit) X(MonsterStage) \
  X(UpgradesTitle) X(AchievementsTitle) X(ItemInventory) X(MagicsTitle) X(HeroesTitle) \
  X(MonstersTitle) X(RubyShopButton) X(ItemShopButton) X(Buy) X(BuyRuby) X(SuperAutoFire) \
  X(ArousalCrystal) X(UseRuby) X(MoneyUnit1) X(MoneyUnit2) X(Level) X(Stage) X(Gold) \
  X(CrystalArousal) X(AutoFireItem) X(NotEnoughGold) X(NotMagicCritical) X(NotHero) \
  X(ButtonUpgrade) X(ButtonShowAds) X(ButtonCompleted) X(ButtonItemShop) X(GooglePlay) \
  X(GameCenter) X(MonsterHunting) X(HeroCreating) X(LevelLabel) X(StageLabel) X(HeroLabel) \
  X(CurrentProgress) X(Progress) X(Complete) X(Mission) X(MonsterMission) X(HeroMission) \
  X(GoldReward) X(PowerStoneReward) X(HeroStoneReward) X(ArousalCrystalReward) X(AutoFireReward) \
  X(GetRewarded) X(Completed) X(MagicTitle) X(MonsterTitle) X(ButtonCreate) \
  X(SaveFailedReadOnly) X(SaveFailedDiskFull) X(SaveFailedError) X(SaveFailedUnreadable) X(SecondCopy) \
  X(SaveRestored) X(ExportSave) X(ImportSave) X(ExportCopied) X(ExportNoClipboard) X(ExportWritten) \
  X(ExportNotWritten) X(ExportFailed) X(ImportConfirm) X(ImportEmpty) X(ImportNotSave) X(ImportCutShort) \
  X(ImportChanged) X(ImportBadRecord) X(ImportNotSaving) X(ImportDone) \
  X(SaveLost) X(SaveFailedNoFolder) X(ImportTooLong) \
  X(ToastVideoReward) X(ToastRubiesCredited) X(ToastHeroNeedsItems) X(ToastHeroNeedsCrystals) \
  X(ToastRateReview) \
  X(MoreGamesTitle)

#pragma once

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "backend/sdl/art/Picture.h"
#include "platform/Threads.h"

namespace art {

// The game's pictures, drawn procedurally on first request and kept until Clear().
//
// Names and sizes (pixels):
//   Monster_01 .. Monster_150  256x256  30 families x 5; every fifth is the family's boss.
//                                       Faces left. Walkers stand on y 246 (bottom centre);
//                                       fliers (11-15, 26-30, 36-40, 76-85, 106-110, 136-140)
//                                       hover around (128, 140). Aim at ~(128, 140).
//   Magic_01 .. Magic_110      128x128  glowing shot looks, centred.
//   HeroMagic_01 .. _10        96x96    hero shots, flying right, centred.
//   Hero_01 .. Hero_10         192x192  face right, feet on y 184, centre x ~96; the shooting
//                                       hand is near (130, 138) (Goliath's rock: (100, 32)).
//   Hero_01_Attack .. _10      192x192  the same hero leaning into a shot, with a flash.
//   Item_01 .. Item_10         96x96    centred.
//   Story_01 .. Story_17       960x540  the pages of the title's story book, opaque.
//   Wizard_Idle, Wizard_Attack 256x256  face right, feet on y 247, centre x ~112. Staff gem:
//                                       idle (157, 94), attack (232, 103).
//   Wizard_Aura                256x256  ring of light, centred, drawn behind the wizard.
//   Wizard_EnergyBall          256x256  charging orb, centred; place it on the staff gem.
//   SpaceMonster(_Hit)         512x512  boss-mode monster and its struck look, centred.
//   Spark, Star, Circle 64x64; Glow 128x128 (white, for tinting); Shadow 128x48 (translucent).
//   Panel, PanelDark 256x256, Panel_Wide, PanelDark_Wide 512x128 (for short, long boxes);
//   PopupFrame 640x480 (title band across the top 80 rows); PopupFrame_Wide 1220x716, the
//   same rim and band at the size of a popup that fills the screen (the band 420 px wide).
//   Button_{Enable,Disable,Complete,Ad,Blue,Red} 240x96, the same with _Wide 400x96;
//   Button_Round 112x112. Icon_* 96x96. Badge 48x48. Bar_Back, Bar_Fill 400x40 (the fill
//   is the bar's inner part, inset 5 px). Gauge_Ring 128x128 (for a radial fill).
//   Background_{Title,Lobby,Battle,Space} 1280x720. Logo 512x384 (ribbon left blank for
//   text). Tap 128x128 (fingertip at about (44, 40)).
//   Frame_Collection 1280x720 (full-screen popups: title ribbon across x 390-890 of the top 110
//   rows, the band beside it free for counters). Card_{Magic,Monster,Hero,Achievement}
//   436x540 (Achievement: light, header in the top 210 rows). Card_Question 256x256.
//   Grade_00 .. Grade_20 128x128 medals. Reward_{Gold,PowerStone,HeroStone,AutoFire,
//   ArousalCrystal} 128x128.
//   Frame_Special 640x384 (the presentation card, no title band); Rays 256x256 (white burst
//   fading out from the centre, for turning behind a figure).
//   UpgradeIcon_01 .. _12      96x96    the upgrade kinds, by upgrade type + 1, centred.
//   Card_Upgrade 416x520 (an upgrade row: title band across the top 78 rows, description
//   well at rows 232-392); Card_Medallion 150x150 (the ring behind a row's icon).
//   ShopFrame 1120x640 (header strip across the top 150 rows); Tab_On, Tab_Off 168x100;
//   Offer_Card 196x376; Shop_Ruby_1..5, Shop_Crystal_1..2, Shop_Gold_1..3 160x160 (goods on
//   an offer, centred). Video_Screen 1280x720. Icon_Leaderboard, Icon_Medal 96x96.
class SpriteLibrary {
 public:
  SpriteLibrary() = default;
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The picture called `name`, or nullptr for a name the library does not draw. The pointer
  // stays valid until Clear() or Forget(name). A picture being drawn ahead (Prefetch) is
  // waited for rather than drawn twice.
  const Picture* Get(std::string_view name);

  // Forgets every drawn picture (for instance once they are uploaded as textures).
  void Clear();
  // Forgets one drawn picture (once its pixels are kept elsewhere); asked for again, it is drawn
  // again. Pointers to it become invalid.
  void Forget(std::string_view name);

  // Draws these pictures, in this order, on a thread of its own, so the first frames that show
  // them need not wait for their drawing. Once per library. Without threads they are drawn
  // here, before it returns.
  void Prefetch(std::vector<std::string> names);

  // Draws `name` ahead of the frame that shows it: true once it is drawn (or is no picture),
  // so that Get only looks it up; false while it is still to be drawn. With threads it is
  // drawn on a thread of its own, in the order asked; without, here and now, so a caller that
  // asks for one picture a frame spreads the drawing over frames.
  bool DrawAhead(std::string_view name);

  // Every name the library draws.
  static const std::vector<std::string>& Names();

 private:
  // Marks `name` as being drawn by the caller; false (after waiting for a drawing under way)
  // when it is drawn already or is being drawn.
  bool Claim(std::string_view name);
  void Store(std::string_view name, std::optional<Picture> picture);

  platform::Mutex lock;
  platform::Condition done;
  std::map<std::string, Picture, std::less<>> cache;
  std::set<std::string, std::less<>> drawing;
  std::set<std::string, std::less<>> missing;  // names drawn and found to be no picture
#if ORVALITH_THREADS
  platform::Thread prefetcher;
  // DrawAhead's thread, started on the first name asked for, and the names it is to draw.
  platform::Thread aheadDrawer;
  platform::Condition aheadWake;
  std::vector<std::string> aheadNames;
#endif
  bool prefetched = false;
  std::atomic<bool> stop{false};
};

}  // namespace art

/*
 * Supplies the script names that requests append to the server address.
 */
#pragma once

/// The game server's scripts.
struct Protocol {
  static constexpr const char* login = "login.php";
  static constexpr const char* purchase = "purchase_android.php";
  static constexpr const char* statics = "game.php";
};

#pragma once
// Rating, sharing and the makers' other games: each opens something outside the game
// through the platform and logs what became of the request.

#include <string>

class Rate {
public:
    // The game's page in the app store.
    static void RateStar();
};

class SocialShare {
public:
    // The share sheet with the title "My Share" and the invitation text followed directly by
    // the store link; where there is no share sheet the text is copied to the clipboard and
    // a toast says so.
    static void Share();
    static std::string ShareText(bool chinese);
};

class MoreGame {
public:
    // By distribution channel: "googleplay" opens the makers' page in the store, "oppo"
    // asks the host for its own app store, any other channel opens the makers' web site.
    static void MoreGameLink();
};

#pragma once
// Social_Action: the social actions that analytics reports, by the value's name
// ("social_action_id"): signing in and out of the social network, sharing a photo or the
// game's link.
enum class Social_Action : int {
    LOGIN = 0,
    LOGOUT = 1,
    SEND_PHOTO = 2,
    SEND_LINK = 3,
};

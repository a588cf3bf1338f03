#pragma once
// LeavingNotifications: the local notifications scheduled when the game goes to the
// background and cancelled on return (App::UpdateLocalNotifications). The composition
// root implements it over the notification service.
class LeavingNotifications {
public:
    virtual ~LeavingNotifications() = default;
    virtual void Update(bool /*paused*/) {}
};

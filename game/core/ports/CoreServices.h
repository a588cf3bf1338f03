#pragma once
// CoreServices: adds and starts the services of the core object, in the one order the game
// relies on (App::Startup). The composition root implements it, as only it sees every layer.
namespace engine {
class GameObject;
}

class CoreServices {
public:
    virtual ~CoreServices() = default;
    // False when the core object lacks a service it must carry: start-up then abandons it.
    virtual bool Build(engine::GameObject& /*core*/) { return false; }
};

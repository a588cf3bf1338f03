// Game: crediting one economy item of a reward, a prize or a store pack.
#include <algorithm>

#include "game/core/ports/Port.h"
#include "game/core/ports/WardrobeCatalogue.h"
#include "game/core/save/Game.h"
#include "game/core/save/GameItem.h"
#include "game/core/time/NetworkTime.h"

void Game::ItemAdd(const GameItem& item, std::string_view analyticsTag) {
    switch (item.type()) {
        case GameItemType::gems:
            GemsAdd(item.quantity, analyticsTag);
            return;
        case GameItemType::lives:
            TicketsAdd(item.quantity, analyticsTag);
            return;
        case GameItemType::lives_infinite: {
            // Minutes join what is left of an open window; a closed one starts now.
            const std::int64_t now = NetworkTime::NowTS();
            const std::int64_t remaining =
                InfiniteTickets() ? std::max<std::int64_t>(0, InfiniteTicketsTS() - now) : 0;
            SetInfiniteTicketsTS(now + std::int64_t{item.quantity} * 60 + remaining);
            return;
        }
        case GameItemType::shoes:
        case GameItemType::bikini:
        case GameItemType::partywear:
        case GameItemType::sleep:
        case GameItemType::earrings:
        case GameItemType::necklace:
        case GameItemType::daywear:
            Port<WardrobeCatalogue>::Get().UnlockClosetItem(item);
            return;
        default:
            return;  // eveningwear, jackpot and the gem-pack icons credit nothing
    }
}

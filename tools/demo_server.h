// The demo server: plays the account, character and zone servers on loopback for
// the demo game folder, so the client can be run and played without a real server.
//
//   DemoServer server(DemoServerOptions{});
//   server.Listen();                 // account port as asked, the others free ports
//   while (running) server.Step(50); // one poll round
//
// One thread; every connection is served in Step. Each role answers in its own
// file: demo_server_account.cpp, demo_server_char.cpp, demo_server_zone.cpp, with
// the zone's content in demo_server_world.cpp (actors, ground item),
// demo_server_player.cpp (status, items, skills), demo_server_chat.cpp, the NPCs'
// goods in demo_server_npc.cpp and demo_server_goods.cpp, and the cart, the player-run
// shops, making and conversion in demo_server_trade.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/byte_io.h"
#include "tools/demo_server_framing.h"

namespace tol::tools {

enum class DemoRole { Account, Character, Zone };

struct DemoServerOptions {
    uint16_t accountPort = 6900;  // 0: any free port
    std::string token = "demo";   // the "-t:" token the account role accepts
    std::string map = "demo";     // the map the characters stand on (without ".gat")
    int mapWidth = 32;            // attribute cells
    int mapHeight = 32;
    uint32_t randomSeed = 1;  // the monsters' wandering
    FILE* log = nullptr;      // one line per packet in and out; null for none
    // A flood: this many seconds of random packets of the client's handled zone ids,
    // as fast as the client takes them, from floodDelayMs after the map's content went
    // out; then a packet that moves the player to the map he is on. 0: no flood.
    double floodSeconds = 0;
    uint32_t floodDelayMs = 3000;
    // Floods in all: each later one sends the first's packets again, as many bytes,
    // floodDelayMs after the client answered the move before it; then the same move.
    int floodRounds = 1;
    // A hostile flood: every handled id but those that end the map, the connection or
    // the session, the boxes' ones too, with variable lengths up to 2 kB.
    bool hostileFlood = false;
    // A burst: this many bytes of the flood's packets queued at once, floodDelayMs after
    // the map's content went out, and the same move after them, written as fast as the
    // socket takes them; the log says when the last byte went. 0: no burst.
    size_t burstBytes = 0;
    // Packets that end or move the session: enderCount packets of the handled id enderId
    // with random bodies, floodDelayMs after the map's content went out, the last one
    // with the field that makes it act (demo_server_flood.cpp says which). A map-server
    // change among them names a closed port of the loopback, never an address of the
    // random bytes. 0: none.
    uint16_t enderId = 0;
    int enderCount = 16;
    // Extra monsters around the player's cell that pace to and fro without rest, for
    // timing a crowded map: their entries go out with the map's content and their
    // walks as the other monsters' do. 0: none.
    int walkers = 0;
    // A crowded town: this many effects kept alive on the player and the walkers, each
    // launched again when it has run its course, with vending signs and chat lines on
    // a share of the walkers (demo_server_crowd.cpp). 0: none.
    int effects = 0;
};

// The first walker's id; the others follow it.
inline constexpr uint32_t kDemoFirstWalkerId = 120000001;
inline constexpr int kDemoMaxWalkers = 5000;
inline constexpr int kDemoMaxEffects = 1000;

// The account and its characters as the demo knows them.
inline constexpr uint32_t kDemoAccountId = 2000001;
inline constexpr uint32_t kDemoLoginKey1 = 0x1F2E3D4C;
inline constexpr uint32_t kDemoLoginKey2 = 0x5A6B7C8D;
inline constexpr uint32_t kDemoFirstCharId = 150001;
inline constexpr int kDemoSlots = 9;
// The NPC who talks through a menu and asks a number and a word.
inline constexpr uint32_t kDemoTellerId = 110000003;
inline constexpr const char* kDemoTellerName = "Teller Vey";
// The teller's illustration, below the interface folder's "Illust\" (".bmp" added).
inline constexpr const char* kDemoTellerPicture = "demo_teller";
// The NPC who keeps the shop.
inline constexpr uint32_t kDemoShopkeeperId = 110000002;
// The one name that answers whispers.
inline constexpr const char* kDemoWhisperName = "Demo Guide";
// The private chat room over the guide NPC, entered with its password.
inline constexpr uint32_t kDemoGuideId = 110000001;
inline constexpr uint32_t kDemoPrivateRoomId = 501;
// The title of the guide's room on its sign: the room asks for the password "demo".
inline constexpr const char* kDemoPrivateRoomTitle = "Key: demo";
inline constexpr const char* kDemoRoomPassword = "demo";
// The hunter NPC who gives the demo's quest: hunt the jellies.
inline constexpr uint32_t kDemoQuestGiverId = 110000004;
inline constexpr int32_t kDemoQuestId = 7001;
inline constexpr int kDemoQuestMonsterJob = 1002;
inline constexpr int kDemoQuestHunts = 5;
// The storage keeper, the player who runs a vending shop, and the player who asks to
// trade (demo_server_goods.cpp).
inline constexpr uint32_t kDemoStorageKeeperId = 110000005;
inline constexpr uint32_t kDemoVendorId = 110000006;
inline constexpr uint32_t kDemoTraderId = 110000007;
inline constexpr const char* kDemoTraderName = "Trader Pim";
// The player who runs a buying store, the smith who offers a making list and the
// alchemist who converts items (demo_server_trade.cpp).
inline constexpr uint32_t kDemoBuyerId = 110000008;
inline constexpr const char* kDemoBuyerName = "Buyer Nell";
inline constexpr uint32_t kDemoSmithId = 110000009;
inline constexpr uint32_t kDemoAlchemistId = 110000010;
// The NPC who keeps the cash point shop, paid with the account's cash and free cash
// (demo_server_cash.cpp).
inline constexpr uint32_t kDemoCashKeeperId = 110000011;
// The player's vending skill, which opens the shop set-up over the cart.
inline constexpr uint16_t kDemoVendingSkillId = 41;
// The talkie box and the graffiti, which leave a typed message on a cell.
inline constexpr uint16_t kDemoTalkieBoxSkillId = 125;
inline constexpr uint16_t kDemoGraffitiSkillId = 220;
// The item the alchemist hands out and takes back for conversion.
inline constexpr uint16_t kDemoConvertItem = 994;
// The player's pet and homunculus that follow him on the demo map.
// The book of the inventory, which the item window reads, and the catalog whose use
// opens the store search.
inline constexpr uint16_t kDemoBookItem = 7101;
inline constexpr uint16_t kDemoCatalogItem = 12500;
// The magnifier, whose use lists the unidentified items to appraise, and the card
// (in the cart at first), whose use lists the equipment that can take it.
inline constexpr uint16_t kDemoMagnifierItem = 611;
inline constexpr uint16_t kDemoCardItem = 4001;
inline constexpr uint32_t kDemoPetId = 110000201;
inline constexpr uint32_t kDemoHomunId = 110000202;

struct DemoCharacter {
    uint32_t gid = 0;
    int slot = 0;
    std::string name;
    int job = 0;
    int baseLevel = 1, jobLevel = 1;
    int hp = 40, maxHp = 40, sp = 11, maxSp = 11;
    int zeny = 500;
    uint8_t stats[6] = {5, 5, 5, 5, 5, 5};
    int hairStyle = 1, hairColour = 0;
    int x = 16, y = 16, dir = 0;  // cell on the map
    int speed = 150;              // ms per cell
};

// One item of the demo character's inventory.
struct DemoItem {
    int16_t index = 0;
    uint16_t itemId = 0;
    uint8_t type = 0;
    int16_t count = 1;
    uint16_t location = 0;   // equipment: where it can be worn
    uint16_t wearState = 0;  // equipment: where it is worn (0 not worn)
    bool equipment = false;
    bool identified = true;  // equipment: an unidentified one shows its unknown name
};

// A trade with the demo's trader: what the player put in (index 0: zeny).
struct DemoTrade {
    bool open = false;
    bool locked = false;
    std::vector<std::pair<int16_t, int32_t>> given;
};

// An auction of the demo's auction house.
struct DemoAuction {
    int32_t id = 0;
    int kind = 0;  // 0 armour, 1 weapon, 2 card, 3 other
    uint16_t item = 0;
    int32_t itemType = 0;
    int16_t amount = 1;
    int32_t price = 0, buyNow = 0;
    std::string seller, buyer;
};

// An NPC or a monster of the demo map.
struct DemoActor {
    uint32_t id = 0;
    int job = 0;
    std::string name;
    int x = 0, y = 0, dir = 0;
    int speed = 200;
    bool wanders = false;
    int homeX = 0, homeY = 0;
    uint32_t nextMove = 0;  // server time of its next walk
    int blowsLeft = 0;      // a monster the player's skill hit hits back (demo_server_skill.cpp)
    uint32_t nextBlow = 0;
    // A walker paces between its home and this cell instead of wandering.
    bool paces = false;
    int farX = 0, farY = 0;
};

// The walkers of DemoServerOptions::walkers around a centre cell of a map of that
// size: ids from kDemoFirstWalkerId, every home and far cell inside the map's border.
std::vector<DemoActor> DemoWalkers(int count, int centreX, int centreY, int mapWidth, int mapHeight);
// One effect of a crowded town: the effect id, the actor it is launched on, how long
// it lives and when (in ms after the map's content went out) it is launched next.
struct DemoCrowdEffect {
    int effectId = 0;
    uint32_t on = 0;
    uint32_t lifeMs = 0;
    uint32_t next = 0;
};
// The effects of DemoServerOptions::effects over the player and that many walkers.
std::vector<DemoCrowdEffect> DemoCrowdEffects(int count, int walkers);
// Whether a monster's walk between the two cells keeps clear of every NPC of actors.
bool DemoWayClearOfNpcs(const std::vector<DemoActor>& actors, int fromX, int fromY, int toX, int toY);

class DemoServer {
public:
    explicit DemoServer(DemoServerOptions options);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // Opens the three listening sockets on 127.0.0.1.
    bool Listen();
    uint16_t Port(DemoRole role) const;
    // Accepts, reads and answers what is waiting, moves the monsters, writes what is
    // queued; waits at most timeoutMs for something to happen.
    void Step(int timeoutMs);
    // Milliseconds since the server started: the server tick of the zone packets.
    uint32_t Now() const;

    // Feeds bytes to a connection of that role that has no socket (for the fuzz
    // target): framed and answered as Step would; the answers are returned. A zone
    // connection may start as one whose map entry was accepted.
    std::vector<uint8_t> Feed(DemoRole role, const uint8_t* bytes, size_t n, bool entered = false);

    const std::vector<DemoCharacter>& Characters() const { return m_chars; }
    const std::vector<DemoActor>& Actors() const { return m_actors; }
    const std::vector<DemoItem>& Inventory() const { return m_items; }
    const std::vector<DemoItem>& Cart() const { return m_cart; }

private:
    struct Client;
    struct Listener {
        DemoRole role;
        int fd = -1;
        uint16_t port = 0;
    };

    bool OpenListener(Listener& l, uint16_t port);
    void Accept(Listener& l);
    void Read(Client& c);
    void DispatchBuffered(Client& c);
    void Write(Client& c);
    void Dispatch(Client& c, const ClientPacket& p);
    void Send(Client& c, std::vector<uint8_t> packet);
    void SendRaw(Client& c, const std::vector<uint8_t>& bytes);
    void Log(const char* direction, const Client& c, uint16_t id, size_t length) const;
    // demo_server_flood.cpp: tops up a flooded zone connection's output, or queues its
    // burst; BurstWritten logs the burst's last byte once the socket took it.
    void Flood(Client& c);
    void SendSameMapMove(Client& c);
    void BurstWritten(Client& c);
    void SendEnders(Client& c);
    DemoCharacter* FindChar(uint32_t gid);
    DemoCharacter* CharInSlot(int slot);

    // Account role.
    void OnAccountPacket(Client& c, const ClientPacket& p);
    void AcceptLogin(Client& c, uint8_t sex);
    // Character role.
    void OnCharPacket(Client& c, const ClientPacket& p);
    void SendCharList(Client& c);
    void MakeChar(Client& c, const ClientPacket& p);
    void DeleteChar(Client& c, uint32_t gid);
    // Zone role.
    void OnZonePacket(Client& c, const ClientPacket& p);
    void EnterMap(Client& c, const ClientPacket& p);
    void OnWalk(Client& c, const ClientPacket& p);
    void OnNameRequest(Client& c, uint32_t id, bool characterName);
    // The zone's content, sent once the client has loaded the map.
    void InitActors();
    void SendWorld(Client& c);
    void SendActorEntry(Client& c, const DemoActor& a);
    void SendGroundItem(Client& c);
    void MoveMonsters();
    void SendPlayerStatus(Client& c);
    void SendInventory(Client& c);
    void SendSkills(Client& c);
    void OnUseItem(Client& c, const ClientPacket& p);
    void OnGroundSkillText(Client& c, const ClientPacket& p);
    // Appraisal with the magnifier and compounding the card (demo_server_player.cpp).
    void SendUnidentified(Client& c);
    void OnIdentify(Client& c, const ClientPacket& p);
    void SendCardTargets(Client& c);
    void OnInsertCard(Client& c, const ClientPacket& p);
    void OnWear(Client& c, const ClientPacket& p);
    void OnTakeOff(Client& c, const ClientPacket& p);
    // demo_server_search.cpp: the catalog's store search and its answers.
    void OpenStoreSearch(Client& c, int16_t catalogIndex);
    void OnStoreSearchPacket(Client& c, const ClientPacket& p);
    int m_storeSearchesLeft = 5;
    // demo_server_cash.cpp: the cash shop's opening, goods by category and purchases.
    void OnCashShopPacket(Client& c, const ClientPacket& p);
    // The cash point shop of its keeper NPC: the goods with the account's cash, and a
    // purchase's answer.
    void OpenPointShop(Client& c);
    // Pays total (freeUse of it from the free cash) and puts the goods bought into the
    // inventory; false, and nothing paid, when the cash falls short.
    bool PayForGoods(Client& c, const std::vector<DemoItem>& bought, int64_t total, uint32_t freeUse);
    void OnPointShopPurchase(Client& c, const ClientPacket& p);
    int32_t m_cash = 5000, m_freeCash = 300;
    void OnContactNpc(Client& c, uint32_t npcId);
    // The demo skill and the monsters' blows (demo_server_skill.cpp).
    void OnUseSkill(Client& c, const ClientPacket& p);
    void HitBack();
    void KeepCrowdBusy(Client& c);
    void SendCrowdSigns(Client& c);
    // The player's pet and homunculus, the guide's quest, the ranking, the timer and
    // the map's flags (demo_server_companions.cpp).
    void SendCompanions(Client& c);
    void OfferQuest(Client& c);
    void OnAttack(Client& c, const ClientPacket& p);
    void SendRanking(Client& c);
    // demo_server_npc.cpp: the talking NPC and the shop NPC.
    void NpcSay(Client& c, uint32_t npc, const std::string& line);
    // The teller's picture beside its dialogue (place 2, the right), or none (255).
    void NpcPicture(Client& c, bool shown);
    void NpcClose(Client& c, uint32_t npc);
    void StartTalk(Client& c, uint32_t npc);
    void OnNpcNext(Client& c, uint32_t npc);
    void OnNpcChoice(Client& c, uint32_t npc, int choice);
    void OnNpcNumber(Client& c, uint32_t npc, int32_t number);
    void OnNpcText(Client& c, uint32_t npc, const std::string& text);
    void OpenShop(Client& c, uint32_t npc);
    void OnDealType(Client& c, bool buy);
    void OnPurchase(Client& c, const ClientPacket& p);
    void OnSell(Client& c, const ClientPacket& p);
    // demo_server_goods.cpp: the storage keeper, the vendor and the trader.
    void SendStorage(Client& c);
    void OnStorageMove(Client& c, const ClientPacket& p, bool intoStorage);
    void CloseStorage(Client& c);
    void SendVendorSign(Client& c);
    void OpenVendorShop(Client& c, uint32_t vendor);
    void OnVendorPurchase(Client& c, const ClientPacket& p);
    void AskTrade(Client& c);
    void OnTradePacket(Client& c, const ClientPacket& p);
    // demo_server_trade.cpp: the player's cart and vending shop, the buying-store
    // player, the smith's making list and the alchemist's conversion.
    void SendCart(Client& c);
    void OnCartMove(Client& c, const ClientPacket& p, bool intoCart);
    bool OnVendingSkill(Client& c, uint16_t skill);
    void OnOpenVending(Client& c, const ClientPacket& p);
    void OnCloseVending(Client& c);
    void SendBuyerSign(Client& c);
    void OpenBuyingStore(Client& c, uint32_t owner);
    void OnSellToBuyingStore(Client& c, const ClientPacket& p);
    void OfferMaking(Client& c);
    void OnMakeItem(Client& c, const ClientPacket& p);
    void OfferConversion(Client& c);
    void OnConversion(Client& c, const ClientPacket& p);
    void SendZeny(Client& c);
    // Chat.
    void OnChat(Client& c, const ClientPacket& p);
    void OnWhisper(Client& c, const ClientPacket& p);
    void OnMakeChatRoom(Client& c, const ClientPacket& p);
    // The guide's private room: its sign, the join that checks the password, the leave.
    void SendPrivateRoomSign(Client& c);
    void OnJoinChatRoom(Client& c, const ClientPacket& p);
    void OnLeaveChatRoom(Client& c);
    bool m_inPrivateRoom = false;
    // The party, guild, friends, mail and auction (demo_server_social.cpp); false for
    // an id they do not take.
    bool OnSocialPacket(Client& c, const ClientPacket& p);
    void SendSocial(Client& c);
    void SendGuildPage(Client& c, uint32_t page);
    bool m_mailTaken = false;
    // The NPC whose dialog is open, from its first line to the client's close (0x0146);
    // a real server lets no one walk off while a dialog is open. 0: none.
    uint32_t m_talkingTo = 0;
    // The auction house and the party booking board (demo_server_market.cpp); false
    // for an id they do not take. A chat line naming them opens the auction window or
    // the mailbox.
    bool OnMarketPacket(Client& c, const ClientPacket& p);
    void OnMarketChat(Client& c, const std::string& line);
    std::vector<DemoAuction> m_auctions;
    uint16_t m_auctionOffer = 0;  // the inventory index the player put up, 0 none
    bool m_bookingOwn = false;    // the player's own advertisement is on the board

    DemoServerOptions m_options;
    Listener m_listeners[3];
    std::vector<std::unique_ptr<Client>> m_clients;
    std::vector<DemoCharacter> m_chars;
    std::vector<DemoActor> m_actors;
    std::vector<DemoItem> m_items;
    uint32_t m_nextGid = kDemoFirstCharId;
    uint32_t m_startMs = 0;
    uint32_t m_random = 1;
    uint32_t m_playerGid = 0;  // the character the zone role plays
    std::vector<DemoItem> m_storage;
    std::vector<int32_t> m_vendorStock = {20, 1};  // by the vendor's goods index
    DemoTrade m_trade;
    std::vector<DemoItem> m_cart = {
        {1, 501, 0, 10, 0, 0, false},  // potions to sell from the cart
        {2, 4001, 6, 1, 0, 0, false},  // a card
    };
    bool m_shopOpen = false;       // the player's own vending shop is up
    int32_t m_buyerWants = 5;      // potions the buying store still buys
    bool m_alchemistGave = false;  // the alchemist handed out his items
    bool m_questGiven = false;
    int m_questHunted = 0;  // hits on the quest's monster so far
};

// Packed cell formats of the zone packets.
void PackPosDir(uint8_t out[3], int x, int y, int dir);
void PackMove(uint8_t out[6], int fromX, int fromY, int toX, int toY, int subX = 8, int subY = 8);

}  // namespace tol::tools

// The pet and monster tables: the three XML talk and skill tables, the element names
// they are searched by, the pet kinds with their illustrations, the accessories, the
// grades of fullness and intimacy with their texts, the pet emotions and talk keys.
#include "session/session.h"

#include "app/client_info.h"
#include "app/file/file.h"
#include "app/language.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "session/session_seams.h"
#include "session/tables/pet_tables.h"
#include "session/text_utils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One pet: its job id, the element name it is searched by in the XML tables, and the path of its
// picture. The path is written in octal escapes, so its bytes do not depend on the encoding in
// which this source is saved; the comment beside each row shows it in readable form.
struct PetKind {
    int job;
    const char* element;
    const char* illust;
};

// Keep each job id in one row. GetPetKindElementName stops at the first match while
// GetPetIllustName keeps the last, so a repeated id could give a pet the name of one row and the
// picture of another. Two rows may share a picture: 1063 and 1879 do, and so do 1519 and 1963. A
// new pet needs a row here, or both lookups treat it as the default pet.
constexpr PetKind kPetKinds[] = {
    {1011, "chonchon",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\303\314\303\314.bmp"},  // 유저인터페이스\illust\펫_촌촌.bmp
    {1014, "spore",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\275\272\306\367\276\306.bmp"},  // 유저인터페이스\illust\펫_스포아.bmp
    {1019, "pecopeco",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\306\344\304\332\306\344\304\332.bmp"},  // 유저인터페이스\illust\펫_페코페코.bmp
    {1023, "ork_warrior",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\277\300\305\251\277\366\270\256\276\356.bmp"},  // 유저인터페이스\illust\펫_오크워리어.bmp
    {1026, "munak",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\271\253\263\253.bmp"},  // 유저인터페이스\illust\펫_무낙.bmp
    {1029, "isis",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\300\314\275\303\275\272.bmp"},  // 유저인터페이스\illust\펫_이시스.bmp
    {1031, "poporing",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\306\367\306\367\270\265.bmp"},  // 유저인터페이스\illust\펫_포포링.bmp
    {1035, "hunter_fly",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\307\345\305\315\307\303\266\363\300\314.bmp"},  // 유저인터페이스\illust\펫_헌터플라이.bmp
    {1040, "GOLEM",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_GOLEM.bmp"},  // 유저인터페이스\illust\펫_GOLEM.bmp
    {1042, "steel_chonchon",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\275\272\306\277\303\314\303\314.bmp"},  // 유저인터페이스\illust\펫_스틸촌촌.bmp
    {1049, "picky",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\307\310\305\260.bmp"},  // 유저인터페이스\illust\펫_픽키.bmp
    {1052, "rocker",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\267\316\304\277.bmp"},  // 유저인터페이스\illust\펫_로커.bmp
    {1056, "smokie",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\275\272\270\360\305\260.bmp"},  // 유저인터페이스\illust\펫_스모키.bmp
    {1057, "yoyo",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\277\344\277\344.bmp"},  // 유저인터페이스\illust\펫_요요.bmp
    {1063, "lunatic",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\267\347\263\252\306\275.bmp"},  // 유저인터페이스\illust\펫_루나틱.bmp
    {1077, "poison_spore",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\306\367\300\314\301\360\275\272\306\367\276\306.bmp"},  // 유저인터페이스\illust\펫_포이즌스포아.bmp
    {1101, "baphomet_j",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\271\331\306\367\270\336\306\256.bmp"},  // 유저인터페이스\illust\펫_바포메트.bmp
    {1107, "desert_wolf_babe",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\265\245\301\256\306\256\277\357\307\301\273\365\263\242.bmp"},  // 유저인터페이스\illust\펫_데져트울프새끼.bmp
    {1109, "deviruchi",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\265\245\272\361\267\347\304\241.bmp"},  // 유저인터페이스\illust\펫_데비루치.bmp
    {1110, "dokebi",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\265\265\261\372\272\361.bmp"},  // 유저인터페이스\illust\펫_도깨비.bmp
    {1113, "drops",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\265\345\267\323\307\301\275\272.bmp"},  // 유저인터페이스\illust\펫_드롭프스.bmp
    {1122, "goblin_1",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\260\355\272\355\270\260_\264\334\260\313.bmp"},  // 유저인터페이스\illust\펫_고블린_단검.bmp
    {1123, "goblin_2",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\260\355\272\355\270\260_\307\303\267\271\300\317.bmp"},  // 유저인터페이스\illust\펫_고블린_플레일.bmp
    {1125, "goblin_4",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\260\355\272\355\270\260_\307\330\270\323.bmp"},  // 유저인터페이스\illust\펫_고블린_해머.bmp
    {1143, "MARIONETTE",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_MARIONETTE.bmp"},  // 유저인터페이스\illust\펫_MARIONETTE.bmp
    {1148, "MEDUSA",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_MEDUSA.bmp"},  // 유저인터페이스\illust\펫_MEDUSA.bmp
    {1155, "petit",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\273\332\266\354.bmp"},  // 유저인터페이스\illust\펫_쁘띠.bmp
    {1167, "savage_babe",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\274\274\272\361\301\366\272\243\272\243.bmp"},  // 유저인터페이스\illust\펫_세비지베베.bmp
    {1170, "sohee",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\274\322\310\361.bmp"},  // 유저인터페이스\illust\펫_소희.bmp
    {1179, "WHISPER",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_WHISPER.BMP"},  // 유저인터페이스\illust\펫_WHISPER.BMP
    {1188, "bon_gun",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\272\273\260\307.bmp"},  // 유저인터페이스\illust\펫_본건.bmp
    {1200, "zherlthsh",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_ZHERLTHSH.bmp"},  // 유저인터페이스\illust\펫_ZHERLTHSH.bmp
    {1208, "wander_man",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\271\350\310\270\307\317\264\302\300\332.bmp"},  // 유저인터페이스\illust\펫_배회하는자.bmp
    {1245, "gobline_xmas",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\260\355\272\355\270\260_\300\314\272\245\306\256.bmp"},  // 유저인터페이스\illust\펫_고블린_이벤트.bmp
    {1275, "alice",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_ALICE.bmp"},  // 유저인터페이스\illust\펫_ALICE.bmp
    {1299, "GOBLIN_LEADER",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_GOBLIN_LEADER.bmp"},  // 유저인터페이스\illust\펫_GOBLIN_LEADER.bmp
    {1370, "SUCCUBUS",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_SUCCUBUS.bmp"},  // 유저인터페이스\illust\펫_SUCCUBUS.bmp
    {1374, "INCUBUS",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_INCUBUS.bmp"},  // 유저인터페이스\illust\펫_INCUBUS.bmp
    {1379, "NIGHTMARE_TERROR",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_NIGHTMARE_TERROR.bmp"},  // 유저인터페이스\illust\펫_NIGHTMARE_TERROR.bmp
    {1382, "diabolic",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\265\360\276\306\272\274\270\257.bmp"},  // 유저인터페이스\illust\펫_디아볼릭.bmp
    {1385, "deleter_",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\301\366\273\363\265\364\270\256\305\315.bmp"},  // 유저인터페이스\illust\펫_지상딜리터.bmp
    {1401, "SHINOBI",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_SHINOBI.bmp"},  // 유저인터페이스\illust\펫_SHINOBI.bmp
    {1404, "MIYABI_NINGYO",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_MIYABI_NINGYO.bmp"},  // 유저인터페이스\illust\펫_MIYABI_NINGYO.bmp
    {1416, "WICKED_NYMPH",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_WICKED_NYMPH.bmp"},  // 유저인터페이스\illust\펫_WICKED_NYMPH.bmp
    {1495, "STONE_SHOOTER",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_STONE_SHOOTER.bmp"},  // 유저인터페이스\illust\펫_STONE_SHOOTER.bmp
    {1504, "DULLAHAN",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_DULLAHAN.bmp"},  // 유저인터페이스\illust\펫_DULLAHAN.bmp
    {1505, "LOLI_RURI",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_LOLI_RURI.BMP"},  // 유저인터페이스\illust\펫_LOLI_RURI.BMP
    {1513, "CIVIL_SERVANT",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_CIVIL_SERVANT.bmp"},  // 유저인터페이스\illust\펫_CIVIL_SERVANT.bmp
    {1519, "CHUNG_E",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\303\273\300\314.bmp"},  // 유저인터페이스\illust\펫_청이.bmp
    {1586, "LEAF_CAT",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_LEAF_CAT.bmp"},  // 유저인터페이스\illust\펫_LEAF_CAT.bmp
    {1630, "BACSOJIN_",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_BACSOJIN.bmp"},  // 유저인터페이스\illust\펫_BACSOJIN.bmp
    {1815, "event_ricecake",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\266\261_\300\314\272\245\306\256.bmp"},  // 유저인터페이스\illust\펫_떡_이벤트.bmp
    {1837, "IMP",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_IMP.bmp"},  // 유저인터페이스\illust\펫_IMP.bmp
    {1879, "ECLIPSE_P",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\267\347\263\252\306\275.bmp"},  // 유저인터페이스\illust\펫_루나틱.bmp
    {1963, "P_CHUNG_E",
     "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\303\273\300\314.bmp"},  // 유저인터페이스\illust\펫_청이.bmp
};
// Goes with the "poring" that GetPetKindElementName returns: a job id without a row gets this
// picture and that name.
constexpr const char* kDefaultPetIllust =
    "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\illust\\\306\352_\306\367\270\265.bmp";  // 유저인터페이스\illust\펫_포링.bmp

struct PetAccessory {
    int item;
    const char* act;
};

// Item ids run from 10001 to 10038 without 10002, which therefore ends at kDefaultPetAccessory
// like any id outside the list. The search is linear, so the order of the rows carries no meaning.
constexpr PetAccessory kPetAccessories[] = {
    {10001,
     "\270\363\275\272\305\315\\BAPHOMET_\273\301\264\331\261\270\270\360\300\332.act"},  // 몬스터\BAPHOMET_뼉다구모자.act
    {10003,
     "\270\363\275\272\305\315\\DESERT_WOLF_B_\277\354\301\326\272\271\270\323\270\256.act"},  // 몬스터\DESERT_WOLF_B_우주복머리.act
    {10004, "\270\363\275\272\305\315\\DEVIRUCHI_\301\245\262\300\301\366.act"},  // 몬스터\DEVIRUCHI_젖꼭지.act
    {10005,
     "\270\363\275\272\305\315\\DOKEBI_\276\306\310\304\267\316\270\323\270\256.act"},  // 몬스터\DOKEBI_아후로머리.act
    {10006,
     "\270\363\275\272\305\315\\isis_\305\254\267\271\277\300\306\304\306\256\266\363\270\323\270\256\266\354.act"},  // 몬스터\isis_클레오파트라머리띠.act
    {10007, "\270\363\275\272\305\315\\lunatic_\270\256\272\273.act"},         // 몬스터\lunatic_리본.act
    {10008, "\270\363\275\272\305\315\\munak_\277\344\274\372\272\300.act"},   // 몬스터\munak_요술봉.act
    {10009, "\270\363\275\272\305\315\\ork_warrior_\262\311.act"},             // 몬스터\ork_warrior_꽃.act
    {10010, "\270\363\275\272\305\315\\pecopeco_\263\277\272\361.act"},        // 몬스터\pecopeco_냄비.act
    {10011, "\270\363\275\272\305\315\\PETIT_\272\260.act"},                   // 몬스터\PETIT_별.act
    {10012, "\270\363\275\272\305\315\\picky_\276\313\262\256\301\372.act"},   // 몬스터\picky_알껍질.act
    {10013, "\270\363\275\272\305\315\\poring_\303\245\260\241\271\346.act"},  // 몬스터\poring_책가방.act
    {10014,
     "\270\363\275\272\305\315\\rocker_\270\336\266\321\261\342\276\310\260\346.act"},  // 몬스터\rocker_메뚜기안경.act
    {10015, "\270\363\275\272\305\315\\savage_babe_\267\271\300\314\275\272.act"},  // 몬스터\savage_babe_레이스.act
    {10016, "\270\363\275\272\305\315\\SOHEE_\271\346\277\357.act"},                // 몬스터\SOHEE_방울.act
    {10017,
     "\270\363\275\272\305\315\\spore_\277\370\301\326\271\316\304\241\270\266.act"},  // 몬스터\spore_원주민치마.act
    {10018, "\270\363\275\272\305\315\\yoyo_\270\323\270\256\266\354.act"},            // 몬스터\yoyo_머리띠.act
    {10019, "\270\363\275\272\305\315\\smokie_\270\323\307\303\267\257.act"},          // 몬스터\smokie_머플러.act
    {10020,
     "\270\363\275\272\305\315\\bon_gun_\277\265\310\257\265\265\273\347\260\313.act"},  // 몬스터\bon_gun_영환도사검.act
    {10021,
     "\270\363\275\272\305\315\\BACSOJIN_\265\277\261\327\266\365\270\323\270\256\300\345\275\304.act"},  // 몬스터\BACSOJIN_동그란머리장식.act
    {10022,
     "\270\363\275\272\305\315\\CIVIL_SERVANT_\261\335\272\373\261\315\260\311\300\314.act"},  // 몬스터\CIVIL_SERVANT_금빛귀걸이.act
    {10023,
     "\270\363\275\272\305\315\\LEAF_CAT_\303\312\267\317\272\271\301\326\270\323\264\317.act"},  // 몬스터\LEAF_CAT_초록복주머니.act
    {10024,
     "\270\363\275\272\305\315\\LOLI_RURI_\306\320\274\307\276\310\260\346.act"},  // 몬스터\LOLI_RURI_패션안경.act
    {10025,
     "\270\363\275\272\305\315\\MARIONETTE_\272\260\270\360\276\347\270\323\270\256\266\354.act"},  // 몬스터\MARIONETTE_별모양머리띠.act
    {10026,
     "\270\363\275\272\305\315\\SHINOBI_\265\316\267\347\270\266\261\342\277\353\274\372.act"},  // 몬스터\SHINOBI_두루마기용술.act
    {10027, "\270\363\275\272\305\315\\WHISPER_\277\265\310\245\260\355\270\256_.act"},  // 몬스터\WHISPER_영혼고리_.act
    {10028,
     "\270\363\275\272\305\315\\GOBLIN_LEADER_\270\332\301\370\310\326\300\345.act"},  // 몬스터\GOBLIN_LEADER_멋진휘장.act
    {10029,
     "\270\363\275\272\305\315\\WICKED_NYMPH_\277\301\263\353\270\256\260\263.act"},  // 몬스터\WICKED_NYMPH_옥노리개.act
    {10030,
     "\270\363\275\272\305\315\\MIYABI_NINGYO_\277\251\270\247\272\316\303\244.act"},  // 몬스터\MIYABI_NINGYO_여름부채.act
    {10031,
     "\270\363\275\272\305\315\\DULLAHAN_\301\327\300\275\300\307\260\355\270\256.act"},  // 몬스터\DULLAHAN_죽음의고리.act
    {10032,
     "\270\363\275\272\305\315\\MEDUSA_\277\251\277\325\300\307\304\332\267\316\263\335.act"},  // 몬스터\MEDUSA_여왕의코로넷.act
    {10033,
     "\270\363\275\272\305\315\\STONE_SHOOTER_\276\306\307\301\267\316\307\354\276\356.act"},  // 몬스터\STONE_SHOOTER_아프로헤어.act
    {10034,
     "\270\363\275\272\305\315\\INCUBUS_\271\253\265\265\310\270\260\241\270\351.act"},  // 몬스터\INCUBUS_무도회가면.act
    {10035, "\270\363\275\272\305\315\\GOLEM_\305\302\277\261.act"},                     // 몬스터\GOLEM_태엽.act
    {10036,
     "\270\363\275\272\305\315\\NIGHTMARE_TERROR_\301\366\277\301\300\307\273\324.act"},  // 몬스터\NIGHTMARE_TERROR_지옥의뿔.act
    {10037,
     "\270\363\275\272\305\315\\SUCCUBUS_\260\313\300\272\263\252\272\361\260\241\270\351.act"},  // 몬스터\SUCCUBUS_검은나비가면.act
    {10038, "\270\363\275\272\305\315\\IMP_\273\324\272\270\310\243\264\353.act"},  // 몬스터\IMP_뿔보호대.act
};
constexpr const char* kDefaultPetAccessory =
    "\270\363\275\272\305\315\\chocho_\271\346\265\266\270\351.act";  // 몬스터\chocho_방독면.act

// Forms of address turned for a female owner, searched in this order.
constexpr const char* kAddressWords[13][2] = {
    {"\276\306\272\374", "\276\366\270\266"},                                  // 아빠 -> 엄마
    {"\307\374\264\324", "\264\251\264\324"},                                  // 형님 -> 누님
    {"\277\300\272\374", "\276\360\264\317"},                                  // 오빠 -> 언니
    {"\265\265\267\303\264\324", "\276\306\260\241\276\276"},                  // 도련님 -> 아가씨
    {"\307\374\276\276", "\276\306\260\241\276\276"},                          // 형씨 -> 아가씨
    {"\265\265\267\303\264\324\300\272", "\276\306\260\241\276\276\264\302"},  // 도련님은 -> 아가씨는
    {"\265\265\267\303\264\324\300\273", "\276\306\260\241\276\276\270\246"},  // 도련님을 -> 아가씨를
    {"\265\265\267\303\264\324\260\372", "\276\306\260\241\276\276\277\315"},  // 도련님과 -> 아가씨와
    {"\276\306\272\374", "\276\366\270\266"},                                  // 아빠 -> 엄마
    {"\276\306\272\374", "\276\366\270\266"},
    {"\276\306\272\374", "\276\366\270\266"},
    {"\276\306\272\374", "\276\366\270\266"},
    {"\276\306\272\374", "\276\366\270\266"},
};

// Indexed by the result of Grade, from the emptiest pet to the fullest, so the order must follow
// the grades 0 to 4.
constexpr const char* kHungerTexts[5] = {
    "\271\350\260\355\307\304",                   // 배고픔
    "\303\342\303\342\307\324",                   // 출출함
    "\272\270\305\353",                           // 보통
    "\271\350\272\316\270\247",                   // 배부름
    "\276\306\301\326 \271\350\272\316\270\247",  // 아주 배부름
};
// Given for a fullness outside 0 .. 100. Grade would answer 0 there, and the pet would otherwise
// be called hungry.
constexpr const char* kHungerUnknown = "\270\364\266\363\277\344.";  // 몰라요.
// Indexed by the number of bounds passed in GetPetIntimacyText, from the most distant pet to the
// closest.
constexpr const char* kIntimacyTexts[5] = {
    "\274\255\270\324\274\255\270\324\307\324",  // 서먹서먹함
    "\276\356\273\366\307\324",                  // 어색함
    "\272\270\305\353",                          // 보통
    "\304\243\307\324",                          // 친함
    "\300\375\304\243\307\324",                  // 절친함
};
constexpr const char* kIntimacyUnknown =
    "\300\372\264\302 \270\360\270\250\264\317\264\331\276\306\276\306\276\306.";  // 저는 모릅니다아아아.

// Emotion ids by fullness grade, intimacy grade and situation 0 .. 6.
constexpr int kPetEmotions[kPetEmotionCount] = {
    32, 32, 29, 29, 6,  23, 0,  32, 32, 29, 29, 6,  6,  4,  20, 32, -1, 32, 4,  20, 9,  33, -1, -1, 9,
    20, 9,  5,  18, -1, -1, 20, 33, 2,  5,  20, 32, 29, 29, 32, 32, 0,  20, 32, -1, 32, 29, 32, 32, 33,
    -1, -1, 9,  20, 9,  5,  18, -1, -1, 20, 33, 2,  5,  15, -1, -1, 19, 3,  2,  21, 32, 32, -1, 32, 29,
    4,  0,  20, -1, -1, 9,  9,  9,  20, 33, -1, -1, 20, 33, 2,  5,  18, -1, -1, 19, 18, 2,  21, 15, 21,
    -1, 23, 14, 33, 21, 32, -1, -1, 9,  9,  9,  0,  32, -1, -1, 20, 20, 20, 9,  20, -1, -1, 19, 21, 2,
    5,  33, 21, 19, 23, 3,  33, 21, 18, 21, 26, 28, 30, 22, 18, 23, -1, -1, 20, 20, 20, 0,  32, -1, -1,
    19, 20, 0,  0,  32, 21, 19, 23, 18, 33, 21, 20, 21, 26, 28, 3,  18, 18, 20, 21, 26, 28, 30, 18, 30,
};

// Size in bytes of the caller's buffers: FormatPetTalkLine reads its line and writes its result
// within this bound, and GetPetIllustName writes within it. A buffer passed to either as output
// must be at least this large.
constexpr size_t kTalkBuffer = 256;

// Splits 0 .. 100 into five uneven grades: 0 to 10 gives 0, 11 to 25 gives 1, 26 to 75 gives 2, 76
// to 90 gives 3, 91 to 100 gives 4. Values below 0 or above 100 also give 0, so a caller that must
// tell them from a true lowest grade has to check the range first, as GetPetHungerText does.
int Grade(int v) {
    if (v >= 11 && v <= 25) return 1;
    if (v >= 26 && v <= 75) return 2;
    if (v >= 76 && v <= 90) return 3;
    if (v >= 91 && v <= 100) return 4;
    return 0;
}

// An element name or text of the XML tables as the home service stores it.
std::string Mirrored(std::string text) { return MirrorLetters(text); }

// A null node gives null again, so lookups can be chained down the tree and tested once at the
// end. The name is mirrored here, so callers pass it in its plain spelling; text read from a node
// has to be turned back by the caller.
XMLNode* Child(XMLNode* node, const std::string& name) {
    return node ? node->FindChild(Mirrored(name).c_str()) : nullptr;
}

// Parse takes a begin and an end pointer, so the file text needs no terminator. The CFile stays
// open until the function returns, which keeps the buffer valid during the parse. With
// emptyWhenMissing a file that cannot be opened is replaced by an empty range, so the document
// still goes through Parse; without it the document is not touched.
void ParseFile(XMLDocument& doc, const std::string& name, bool emptyWhenMissing) {
    CFile file;
    if (file.Open(name.c_str(), 0)) {
        const char* text = reinterpret_cast<const char*>(file.GetBuf());
        doc.Parse(text, text + file.GetLength());
    } else if (emptyWhenMissing) {
        const char* empty = "";
        doc.Parse(empty, empty);
    }
}

}  // namespace

// Takes the grades that Grade returns. A value outside 0 .. 4 is treated as the hungriest, so the
// result is never null.
const char* GetPetHungerElementName(int grade) {
    static const char* const kNames[5] = {"hungry", "bit_hungry", "noting", "full", "so_full"};
    return grade >= 0 && grade < 5 ? kNames[grade] : kNames[0];
}

// Situations run from 0 to 10, and other values give "normal". The first seven, "feeding" to
// "levelup", are also the ones that GetPetEmotion accepts; the last four have names but no emotion
// entry.
const char* GetPetSituationElementName(int situation) {
    static const char* const kNames[11] = {"feeding", "hunting",  "danger",   "dead",     "stand",  "perfor_s",
                                           "levelup", "perfor_1", "perfor_2", "perfor_3", "connect"};
    return situation >= 0 && situation < 11 ? kNames[situation] : "normal";
}

// Linear search by job id: 1023 gives "ork_warrior", and an id without a row gives "poring". The
// name comes back exactly as the row spells it, upper case and trailing underscore included.
const char* GetPetKindElementName(int petJob) {
    for (const PetKind& k : kPetKinds)
        if (k.job == petJob) return k.element;
    return "poring";
}

// Unlike the pet name functions this one has no default: an event outside 0 .. 6 gives null, which
// the caller has to test before using the name.
const char* GetMonsterTalkEventName(int event) {
    static const char* const kNames[7] = {"attack", "castskill", "useskill", "skillattacked", "hp50", "hp25", "dead"};
    return event >= 0 && event < 7 ? kNames[event] : nullptr;
}

// GetPetEmotion reads the member copy and not kPetEmotions, so this has to run before the first
// lookup.
void CSession::InitPetEmotionTable() {
    for (int i = 0; i < kPetEmotionCount; ++i) m_petEmotionTable[static_cast<size_t>(i)] = kPetEmotions[i];
}

// The table is laid out as 5 fullness grades of 5 intimacy grades of 7 situations, hence the steps
// 35 and 7. Fullness 2, intimacy 3 and situation 4 give 70 + 21 + 4 = 95, which holds 18; the
// highest index is 174. The table holds -1 for some combinations too, so that result means no
// emotion and does not tell whether an argument was out of range.
int CSession::GetPetEmotion(int fullnessGrade, int intimacyGrade, int situation) const {
    if (fullnessGrade < 0 || fullnessGrade > 4 || intimacyGrade < 0 || intimacyGrade > 4 || situation < 0 ||
        situation > 6)
        return -1;
    return m_petEmotionTable[static_cast<size_t>(fullnessGrade * 35 + intimacyGrade * 7 + situation)];
}

// The pet talk file goes through the language's path lookup when a language is set, and the two
// monster files are opened under their plain names. They also differ on failure: without its file
// the pet talk document is parsed from empty text, while the monster documents stay as they were
// before the call.
void CSession::LoadTalkXmlTables() {
    const std::string petTalk = g_language ? g_language->GetLocalizedPath("PetTalkTable.xml") : "PetTalkTable.xml";
    ParseFile(m_petTalkXml, petTalk, true);
    ParseFile(m_monsterSkillXml, "MonsterSkillInfo.xml", false);
    ParseFile(m_monsterTalkXml, "MonsterTalkTable.xml", false);
}

// Walks down from Monster_Action_Table through the monster and the skill to the elements action
// and loopType. The monster name is put in lower case first, so the case used by the caller does
// not matter, and a null name is taken as an empty one. Either output pointer may be null.
void CSession::GetMonsterSkillInfo(const char* monsterName, int skillId, int* action, int* loopType) {
    std::string monster = monsterName ? monsterName : "";
    MakeLowerString(monster);
    XMLNode* table = Child(&m_monsterSkillXml, "Monster_Action_Table");
    XMLNode* entry = Child(table, monster);
    // An XML element name cannot begin with a digit, so the id carries an underscore: skill 28 is
    // looked up as "_28".
    XMLNode* skill = Child(entry, "_" + std::to_string(skillId));
    // A missing table, monster or skill all end here, because Child passes null along. Just action
    // is set, to -1; loopType keeps the caller's value, so action must be tested before loopType
    // is used.
    if (!skill) {
        if (action) *action = -1;
        return;
    }
    XMLNode* a = Child(skill, "action");
    XMLNode* l = Child(skill, "loopType");
    // The skill is listed but incomplete. Both outputs become 0 even if one of the two elements
    // exists, which keeps this case apart from the -1 of an unknown skill.
    if (!a || !l) {
        if (action) *action = 0;
        if (loopType) *loopType = 0;
        return;
    }
    // The stored text is mirrored, digits included, and has to be turned back before atoi reads
    // it.
    if (action) *action = std::atoi(Mirrored(a->GetText()).c_str());
    if (loopType) *loopType = std::atoi(Mirrored(l->GetText()).c_str());
}

int CSession::GetPetHungerLevel(int fullness) { return Grade(fullness); }

// Intimacy runs to 1000, so it is divided down to the scale of Grade. The division drops the
// remainder: 109 becomes 10 and stays in grade 0, and 110 is the first value of grade 1.
// GetPetIntimacyText splits the undivided value at other points, so the two can differ: 105 has
// level 0 but the text of grade 1.
int CSession::GetPetIntimacyLevel(int intimacy) { return Grade(intimacy / 10); }

// buf must hold the longest of these texts, 11 bytes and the terminator. It is also the return
// value, so the call can stand inside an expression.
char* CSession::GetPetHungerText(int fullness, char* buf) {
    const char* text = fullness < 0 || fullness > 100 ? kHungerUnknown : kHungerTexts[Grade(fullness)];
    std::strcpy(buf, text);
    return buf;
}

// The longest text here is the one for an unknown value, 20 bytes and the terminator, and buf must
// have room for it.
char* CSession::GetPetIntimacyText(int intimacy, char* buf) {
    // The texts split the raw value: 0..100, 101..250, 251..750, 751..900, 901..1000.
    const char* text = kIntimacyUnknown;
    if (intimacy >= 0 && intimacy <= 1000) {
        // The grade is the number of bounds that the value exceeds. 300 passes 100 and 250 and
        // gives 2; 250 itself passes just the first and gives 1; 1000 passes all four and gives 4.
        int grade = 0;
        for (int bound : {100, 250, 750, 900})
            if (intimacy > bound) ++grade;
        text = kIntimacyTexts[grade];
    }
    std::strcpy(buf, text);
    return buf;
}

// The returned path is a constant of this table, so the caller neither frees nor copies it. An
// unknown item gives the default accessory, never null.
const char* CSession::GetPetAccessoryActName(int itemId) {
    for (const PetAccessory& a : kPetAccessories)
        if (a.item == itemId) return a.act;
    return kDefaultPetAccessory;
}

// Starts from the default picture and lets a matching row replace it, so an unknown job still
// yields a valid path.
char* CSession::GetPetIllustName(int petJob, char* buf) {
    const char* name = kDefaultPetIllust;
    for (const PetKind& k : kPetKinds)
        if (k.job == petJob) name = k.illust;
    CopyBounded(name, buf, kTalkBuffer);
    return buf;
}

// Packs job, situation and grade into one decimal number, grade in the last digit and situation in
// the one before. Job 1011, situation 3 and grade 2 give (10110 + 3 - 10000) * 10 + 2 = 1132. Sex
// 1 makes that 51132, other values 91132. From job 1519 on the sex is not looked at: 1519 with 0
// and 0 gives 51900 + 90000 = 141900. Situation and grade must be single digits to keep to their
// own places; a situation of 10 carries into the job.
int CSession::GetPetTalkId(int petJob, int situation, int grade) const {
    const int key = (petJob * 10 + situation - 10000) * 10 + grade;
    if (petJob >= 1519) return key + 90000;
    return key + (m_sex == 1 ? 50000 : 90000);
}

// Builds "name : text" in out and returns it. The work is done on a copy, so line itself is not
// changed. One leading tab is taken off before the name goes in front, and one trailing tab at the
// end. turn switches on the exchange of the forms of address.
char* CSession::FormatPetTalkLine(char* line, char* out, int actorId, int turn) const {
    std::string text(TextInBuffer(line, kTalkBuffer));
    if (!text.empty() && text[0] == '\t') text.erase(0, 1);
    if (turn) {
        size_t from = 0;
        for (;;) {
            bool replaced = false;
            // Each pass takes the first pair in list order that occurs at or after from, not the
            // one that stands earliest in the text, so the order of kAddressWords decides.
            for (const auto& pair : kAddressWords) {
                const size_t at = text.find(pair[0], from);
                if (at == std::string::npos) continue;
                text.replace(at, std::strlen(pair[0]), pair[1]);
                // Searching goes on behind the new word, so a replacement is not itself replaced.
                // The text left to search shrinks with each exchange, which is what ends the outer
                // loop.
                from = at + std::strlen(pair[1]);
                replaced = true;
                break;
            }
            if (!replaced) break;
        }
    }
    std::string name = CallSeamOr(GetSessionGameSeam().getActorName, std::string(), actorId);
    // The stored pet name stands in when the game has no name for the player's own pet; another
    // actor without a name gets no line.
    if (name.empty() && actorId == m_petActorId) name = m_petName;
    if (name.empty()) {
        // Without a speaker the result is an empty string, so a caller can test out[0] to see
        // whether there is anything to show.
        out[0] = 0;
        return out;
    }
    std::string result = name + " : " + text;
    if (!result.empty() && result.back() == '\t') result.pop_back();
    CopyBounded(result, out, kTalkBuffer);
    return out;
}

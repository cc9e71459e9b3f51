// The service type: the country or edition of the service that the configuration names
// ("servicetype") or numbers ("langtype"), and the login site of the home service.
#pragma once

enum class ServiceType : int {
    Korea = 0,  // the home service
    America = 1,
    Japan = 2,
    China = 3,
    Taiwan = 4,
    Thai = 5,
    Indonesia = 6,
    Philippine = 7,
    Malaysia = 8,
    Singapore = 9,
    Germany = 10,
    India = 11,
    Brazil = 12,
    Australia = 13,
    Russia = 14,
    Vietnam = 15,
    // 16 has no name: a "langtype" of 16 leaves the client without a language.
    Chile = 17,
    France = 18,
    Uae = 19,
};

// The number a service type stands for (a registry key part, a list line, a table column).
constexpr int ServiceNumber(ServiceType type) { return static_cast<int>(type); }

// The site the player logged in through: 1 for the partner portal edition, whose shops
// name the cash "윔코인"; 0 otherwise.
enum class LoginSite : int {
    Direct = 0,
    PartnerPortal = 1,
};

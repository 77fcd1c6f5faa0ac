#pragma once

namespace Brellow {

/// Registers the services' components for loading from data. Once at start-up.
void RegisterServices();
/// Starts the ads: the publisher SDK's ad service (and through it the mediation SDK), then the
/// game's ad policy. Once, after the game scene is loaded (and, with the publisher bootstrap, after
/// the cross-promotion service is ready).
void StartAdvertisement();

}  // namespace Brellow

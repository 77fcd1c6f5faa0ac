#pragma once

namespace Brellow {

/// Registers the services' components for loading from data. Once at start-up.
void RegisterServices();

}  // namespace Brellow

#pragma once

namespace platform::review {

/// Registers the sheet's component and operations ("ReviewSheet.OnStar", ...). Once at start-up.
void RegisterReview();

}  // namespace platform::review

#pragma once

/// Registers the screens' components and their layout operations ("UIManager.OnBtnMute", ...). Once
/// at start-up.
void RegisterScreens();

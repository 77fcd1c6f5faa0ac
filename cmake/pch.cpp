// The translation unit that builds the precompiled headers the project's targets share.

// SDL window host: to be written.

"""The sections of a parameter map, by topic. docs/definition-files.md explains every key."""

MIDI_TYPE = 0
"""All addresses of this instrument are of the one MIDI type."""

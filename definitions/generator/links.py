"""The parameters whose values decide what other parameters mean."""

from dataclasses import replace

from .errors import TableError, reading
from .kinds import EFFECT_PARAMETER, Kind, listed
from .model import Bank, Block, Choice, Link, Parameter, Part, Setting
from .parameters import UNUSED_EFFECT_PARAMETER, make_setting

EFFECT_PARAMETERS = 16
EFFECT_TYPE_SIZE = 2


class Effects:
    """The contents of effects.toml."""

    def __init__(self, file: dict, kinds: dict[str, Kind]):
        self.unit_kinds = {
            unit: listed(unit, types).resized(EFFECT_TYPE_SIZE) for unit, types in file["units"].items()
        }
        self._types: dict[str, Choice] = {}
        for name, row in file["types"].items():
            with reading(f"effects.toml, {name}"):
                self._types[name] = Choice(f"Effect {name}", self._settings(row, file, kinds))

    def links(self, blocks: list[Block]) -> list[Link]:
        """One for each effect type in the blocks. Its parameters take the default type's settings."""
        return [
            self._link(parameter, block.parameters[index + 1 : index + 1 + EFFECT_PARAMETERS])
            for block in blocks
            for index, parameter in enumerate(block.parameters)
            if parameter.setting.kind.name in self.unit_kinds
        ]

    def _link(self, source: Parameter, targets: list[Parameter]) -> Link:
        kind = source.setting.kind
        with reading(source.place):
            if [target.setting for target in targets] != [UNUSED_EFFECT_PARAMETER] * EFFECT_PARAMETERS:
                raise TableError(f"is not followed by {EFFECT_PARAMETERS} effect parameters")
            choices = {kind.encode(name): self._types[name] for name in kind.texts.values()}
        for target, setting in zip(targets, choices[source.setting.value].settings):
            target.setting = setting
        return Link(source, targets, choices)

    @staticmethod
    def _settings(row: dict, file: dict, kinds: dict[str, Kind]) -> tuple[Setting, ...]:
        controls = file["algorithms"][row["is"]]
        if strangers := row.keys() - {"is", *controls}:
            raise TableError(f"its algorithm has no {', '.join(sorted(strangers))}")
        if len(controls) > EFFECT_PARAMETERS:
            raise TableError(f"its algorithm has more than {EFFECT_PARAMETERS} controls")
        settings = []
        for name in controls:
            kind, default = file["controls"][name]
            widened = kinds[kind].resized(EFFECT_PARAMETER.size)
            settings.append(make_setting(name, widened, row.get(name, default)))
        return (*settings, *[UNUSED_EFFECT_PARAMETER] * (EFFECT_PARAMETERS - len(settings)))


def listed_link(row: dict, parameters: dict[str, Parameter], kinds: dict[str, Kind]) -> Link:
    source, target = parameters[row["source"]], parameters[row["target"]]
    choices = {
        source.setting.kind.encode(shown): Choice(
            f"{source.symbol} {shown}", (make_setting(target.setting.name, kinds[kind], value),)
        )
        for shown, (kind, value) in row["choices"].items()
    }
    if choices[source.setting.value].settings != (target.setting,):
        raise TableError(f"{target.place} differs from the choice for the default of {source.symbol}")
    return Link(source, [target], choices)


def bank_link(part: Part, banks: list[Bank], hidden: dict[str, list[Parameter]]) -> Link:
    """Hides the parameters that mean nothing for the layout of a part's bank, and changes no value.

    The editor finds a key of two bytes by the source and the byte before it: the bank's MSB and LSB.
    """
    targets = list(dict.fromkeys(parameter for parameters in hidden.values() for parameter in parameters))

    def choice(layout: str) -> Choice:
        settings = (
            Setting(target.setting.name, replace(target.setting.kind, hidden=target in hidden[layout]), None)
            for target in targets
        )
        return Choice(f"Part with {layout} voice", tuple(settings))

    by_layout = {layout: choice(layout) for layout in hidden}
    choices = {bytes([bank.msb, bank.lsb]): by_layout[bank.category.layout.name] for bank in banks}
    if len(choices) < len(banks):
        raise TableError("two banks have the same MSB and LSB")
    return Link(part.bank_lsb, targets, choices)

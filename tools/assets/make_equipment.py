"""The equipment pictures: one drawing a type, dressed in the materials and ornaments of each grade."""
from string import Template

from job import ASSETS, picture_job

# In the order of the equipment ids: a drawing's row is their tens digit, the grade their last.
DRAWINGS = ("sword", "spear", "bow", "shield", "tome", "plate_armour", "leather_armour", "robe", "ring", "amulet")
GRADES = range(1, 6)
FIRST_ID = 1000


def jobs():
    picture = Template((ASSETS / "parts/equipment/picture.svg").read_text())
    for row, drawing in enumerate(DRAWINGS):
        for grade in GRADES:
            yield picture_job(f"02_image/020_equip/{FIRST_ID + row * 10 + grade}",
                              picture.substitute(drawing=drawing, grade=grade))
